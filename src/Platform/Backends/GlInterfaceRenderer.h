#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Backends/GlInterfaceBatch.h"
#include "Platform/Backends/GlInterfaceIcons.h"

namespace Platform {

// Draws every root canvas' draw list over the scene: one vertex stream, one shader
// for colour, icons, rounded panels, distance-field text, fills, grey-out and
// clipping, so a screen costs a draw call per font page it uses. Needs the GL
// context current on the calling thread for its whole life.
class GlInterfaceRenderer {
public:
    // Null with the reason in error when the shader cannot be built.
    static std::unique_ptr<GlInterfaceRenderer> Create(std::string& error);
    ~GlInterfaceRenderer();
    GlInterfaceRenderer(const GlInterfaceRenderer&) = delete;
    GlInterfaceRenderer& operator=(const GlInterfaceRenderer&) = delete;

    // Draws into the bound framebuffer, whose size in pixels is given.
    void Render(int width, int height);

    // How off-screen images find their GL textures (the scene renderer knows).
    void SetTextureLookup(GlInterfaceBatch::TextureLookup lookup) { batch_.SetTextureLookup(std::move(lookup)); }

    // Of the last Render.
    int DrawCalls() const { return drawCalls_; }
    const GlInterfaceBatch& Batch() const { return batch_; }
    const GlInterfaceIcons& Icons() const { return icons_; }
    // The icon atlas' GL texture (premultiplied), which scene sprites share.
    uint32_t IconTexture() const { return iconTexture_; }

private:
    GlInterfaceRenderer() = default;
    bool Init(std::string& error);
    void UploadFontPages();

    GlInterfaceIcons icons_;
    GlInterfaceBatch batch_;
    uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, iconTexture_ = 0, blankTexture_ = 0;
    int screenUniform_ = -1;
    size_t vboBytes_ = 0, eboBytes_ = 0;
    struct Page {
        uint32_t texture = 0;
        uint64_t version = ~uint64_t{0};
    };
    std::vector<Page> pages_;
    uint64_t atlasGeneration_ = 0;
    int drawCalls_ = 0;
};

} // namespace Platform
