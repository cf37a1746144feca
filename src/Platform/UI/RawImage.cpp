/*
 * Draws a run-time texture as a single quad in canvas space, carrying the clip state from the draw
 * context. Without a texture it returns before opening a command.
 */
#include "Platform/UI/RawImage.h"

#include "Platform/FieldReader.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/UIDrawList.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(RawImage);

void RawImage::Populate(UIDrawList& list, const DrawContext& ctx) {
    if (!texture_) return;
    UIDrawCommand& cmd = list.BeginCommand(UIDrawKind::Quad, {}, InstanceID());
    cmd.texture = texture_;
    cmd.clipped = ctx.clipped;
    cmd.clip = ctx.clip;
    const glm::vec2 lo = ctx.rect.min, hi = ctx.rect.Max();
    const glm::vec2 corners[4] = {ctx.toCanvas.Apply(lo), ctx.toCanvas.Apply({lo.x, hi.y}), ctx.toCanvas.Apply(hi),
                                  ctx.toCanvas.Apply({hi.x, lo.y})};
    // A uvRect of (0.25, 0, 0.5, 1) spans u from 0.25 to 0.75. The coordinates must follow the
    // order of the corners: lower left, upper left, upper right, lower right.
    const glm::vec2 uvMin(uvRect_.x, uvRect_.y);
    const glm::vec2 uvMax = uvMin + glm::vec2(uvRect_.z, uvRect_.w);
    const glm::vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    list.AddQuad(corners, uvs, VertexColor(ctx));
    list.EndCommand();
}

void RawImage::Serialize(FieldReader& r) {
    Graphic::Serialize(r);
    r.Optional("uvRect", uvRect_);
}

} // namespace Platform::UI
