#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "Platform/UI/Graphic.h"

namespace Platform {
class RenderTexture;
}

namespace Platform::UI {

// Shows a texture made at run time (a camera's off-screen image) over the
// rectangle, tinted by the colour. Without a texture it draws nothing.
class RawImage final : public Graphic {
public:
    const std::shared_ptr<RenderTexture>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { texture_ = std::move(texture); }
    // The part of the texture shown, x, y, width, height in 0..1 from its lower
    // left (render targets are stored bottom row first).
    glm::vec4 UvRect() const { return uvRect_; }
    void SetUvRect(glm::vec4 rect) { uvRect_ = rect; }

    void Populate(UIDrawList& list, const DrawContext& context) override;
    void Serialize(FieldReader& reader) override;

private:
    std::shared_ptr<RenderTexture> texture_;
    glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Platform::UI
