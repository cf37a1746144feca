#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace Platform {

// An off-screen image a camera draws into and an interface image shows. The
// record only describes it; the renderer backend makes its GPU objects on first
// use and keeps them in the handle, so headless runs never create any. Shared
// through std::shared_ptr by whoever draws into it or shows it.
class RenderTexture {
public:
    enum class ColorFormat { RGBA8 };                  // 32-bit colour
    enum class DepthFormat { None, Depth16, Depth24 }; // depth buffer bits

    // What a backend keeps for the texture; its destructor frees the GPU objects.
    class BackendHandle {
    public:
        virtual ~BackendHandle() = default;
    };

    // Sizes below 1 become 1 (with a log line), a texture always has pixels.
    RenderTexture(glm::ivec2 size, ColorFormat color = ColorFormat::RGBA8, DepthFormat depth = DepthFormat::Depth16);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    glm::ivec2 Size() const { return size_; }
    int Width() const { return size_.x; }
    int Height() const { return size_.y; }
    float Aspect() const { return static_cast<float>(size_.x) / static_cast<float>(size_.y); }
    ColorFormat GetColorFormat() const { return color_; }
    DepthFormat GetDepthFormat() const { return depth_; }
    // Unique for the process, never reused: backends may key caches by it.
    uint64_t Id() const { return id_; }

    // The backend's objects, null until it first drew into or sampled the texture.
    BackendHandle* Handle() const { return handle_.get(); }
    void SetHandle(std::unique_ptr<BackendHandle> handle) const { handle_ = std::move(handle); }
    bool IsCreated() const { return handle_ != nullptr; }
    // Frees the GPU objects now; drawing it again makes new ones.
    void Release() { handle_.reset(); }

private:
    glm::ivec2 size_;
    ColorFormat color_;
    DepthFormat depth_;
    uint64_t id_;
    // The GPU side is a cache of the description, filled from const draw code.
    mutable std::unique_ptr<BackendHandle> handle_;
};

} // namespace Platform
