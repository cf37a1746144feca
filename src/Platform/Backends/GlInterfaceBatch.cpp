/*
 * Flattens canvas draw lists into one vertex and index stream, cut into runs that each need a
 * single draw call. Begin empties the streams, then each Add resolves the list's sprite names,
 * picks a mode for every command, writes its vertices in pixels and extends the run DrawFor hands
 * back. Clip, shape and greying travel in the vertices, so only a different glyph page or own
 * texture opens a new run. The missing names outlive Begin, so each is logged once and not every
 * frame.
 */
#include "Platform/Backends/GlInterfaceBatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Backends/GlInterfaceIcons.h"
#include "Platform/Log.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/UI/UIDrawList.h"

namespace Platform {

namespace {

// Bounds for commands without a clip, far outside a drawable, so every vertex can carry a
// rectangle.
constexpr float kNoClip = 1.0e7f;

glm::u8vec4 ToBytes(const Color& c) {
    // Clamped before narrowing, since 1.2 would become 306 and wrap to 50.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Pixels per unit of uv along u and v: the whole sprite rectangle's size, even when
// a fill shows only part of it.
glm::vec2 SpriteExtent(std::span<const UI::UIVertex> v, float scale) {
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j) {
            const glm::vec2 a = v[i].uv - v[0].uv, b = v[j].uv - v[0].uv;
            // Zero when the three uvs lie on one line or coincide; such a triple cannot fix the
            // map, so the next is tried. A half-filled sprite 50 pixels wide with u from 0 to 0.5
            // yields the full width of 100.
            const float det = a.x * b.y - a.y * b.x;
            if (std::abs(det) < 1e-6f) continue;
            const glm::vec2 pa = (v[i].position - v[0].position) * scale;
            const glm::vec2 pb = (v[j].position - v[0].position) * scale;
            // Columns of the map from uv to pixels.
            const glm::vec2 du = (pa * b.y - pb * a.y) / det;
            const glm::vec2 dv = (pb * a.x - pa * b.x) / det;
            return {glm::length(du), glm::length(dv)};
        }
    return glm::vec2(0.0f);
}

} // namespace

void GlInterfaceBatch::Begin(glm::ivec2 drawableSize) {
    size_ = drawableSize;
    vertices_.clear();
    indices_.clear();
    draws_.clear();
}

GlInterfaceDraw& GlInterfaceBatch::DrawFor(int fontPage, uint32_t texture) {
    if (!draws_.empty()) {
        // Only the last run may grow; joining an earlier one would change the painting order.
        GlInterfaceDraw& d = draws_.back();
        // A negative page or a zero texture makes no demand, so the run takes the first real one
        // it meets. Solid, page 0, solid share a draw; page 1 then starts another.
        const bool pageFits = fontPage < 0 || d.fontPage < 0 || d.fontPage == fontPage;
        const bool textureFits = texture == 0 || d.texture == 0 || d.texture == texture;
        if (pageFits && textureFits) {
            if (fontPage >= 0) d.fontPage = fontPage;
            if (texture != 0) d.texture = texture;
            return d;
        }
    }
    GlInterfaceDraw& d = draws_.emplace_back();
    d.fontPage = fontPage;
    d.texture = texture;
    // Relies on being called before the command's indices are appended.
    d.firstIndex = static_cast<uint32_t>(indices_.size());
    return d;
}

void GlInterfaceBatch::Add(const UI::UIDrawList& list, const GlInterfaceIcons& icons) {
    const float scale = list.ScaleFactor();
    // Sprite names resolve once per list, not once per command.
    const auto spriteCount = static_cast<size_t>(list.SpriteCount());
    sprites_.assign(spriteCount, nullptr);
    for (size_t i = 0; i < spriteCount; ++i) {
        const std::string_view name = list.SpriteName(static_cast<int>(i));
        // A null entry leaves the commands that use it in Solid mode.
        sprites_[i] = icons.Find(name);
        if (sprites_[i]) continue;
        if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
            missing_.emplace_back(name);
            Log::Warning("interface: no sprite named '", name, "'; drawn as plain colour");
        }
    }

    for (const UI::UIDrawCommand& cmd : list.Commands()) {
        const auto verts = list.VerticesOf(cmd);
        const auto tris = list.IndicesOf(cmd);
        if (verts.empty() || tris.empty()) continue;

        GlInterfaceMode mode = GlInterfaceMode::Solid;
        const InterfaceSprite* sprite = nullptr;
        uint32_t texture = 0;
        int page = -1;
        if (cmd.texture) {
            // An own texture takes precedence over the command's kind and sprite.
            texture = textureLookup_ ? textureLookup_(*cmd.texture) : 0;
            // Skipped before anything is written, so no stray vertices stay behind.
            if (texture == 0) continue;
            mode = GlInterfaceMode::Texture;
        } else if (cmd.kind == UI::UIDrawKind::Glyphs) {
            if (cmd.atlasPage < 0) continue;
            mode = GlInterfaceMode::Glyph;
            page = cmd.atlasPage;
        } else if (cmd.sprite >= 0 && static_cast<size_t>(cmd.sprite) < spriteCount) {
            sprite = sprites_[static_cast<size_t>(cmd.sprite)];
            if (sprite)
                mode = sprite->kind == InterfaceSprite::Kind::Shape ? GlInterfaceMode::Shape : GlInterfaceMode::Bitmap;
        }

        glm::vec4 clip(-kNoClip, -kNoClip, kNoClip, kNoClip);
        if (cmd.clipped) {
            const glm::vec2 lo = cmd.clip.min * scale, hi = cmd.clip.Max() * scale;
            clip = {lo.x, lo.y, hi.x, hi.y};
        }
        glm::vec4 shape(0.0f);
        float shade = 0.0f;
        if (mode == GlInterfaceMode::Shape) {
            const glm::vec2 extent = SpriteExtent(verts, scale);
            // The corner radius may not exceed half of this side: radius 12 at scale 2 is 24
            // pixels, held at 20 on a box 40 high. A negative radius takes the half outright.
            const float shortSide = std::min(extent.x, extent.y);
            const float radius =
                sprite->radius < 0 ? shortSide * 0.5f : std::min(sprite->radius * scale, shortSide * 0.5f);
            shape = {extent.x, extent.y, radius, sprite->border * scale};
            shade = sprite->shade;
        }
        const glm::vec4 modeValues(static_cast<float>(mode), cmd.greyed ? 1.0f : 0.0f, shade, 0.0f);

        // Where this command's vertices begin in the shared stream.
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (const UI::UIVertex& v : verts) {
            GlInterfaceVertex& g = vertices_.emplace_back();
            g.position = v.position * scale;
            g.local = v.uv;
            if (mode == GlInterfaceMode::Bitmap) {
                // Sprite uv runs bottom-up; atlas rows run top-down.
                g.uv = {sprite->uvMin.x + v.uv.x * (sprite->uvMax.x - sprite->uvMin.x),
                        sprite->uvMax.y - v.uv.y * (sprite->uvMax.y - sprite->uvMin.y)};
            } else {
                // Glyph uvs are already page coordinates; render targets keep GL's bottom-up rows.
                g.uv = v.uv;
            }
            g.color = ToBytes(v.color);
            g.clip = clip;
            g.shape = shape;
            g.mode = modeValues;
        }
        // The reference holds only until the next DrawFor call, which may move the runs.
        GlInterfaceDraw& draw = DrawFor(page, mode == GlInterfaceMode::Texture ? texture : 0);
        // A command's triangles use its own vertices only.
        for (uint32_t index : tris) {
            // List indices count from the list's start: with firstVertex 40 and base 100, index 42
            // becomes 102. One below firstVertex wraps to a huge number, and the min then holds it
            // at the command's last vertex.
            const uint32_t local = index - cmd.firstVertex;
            indices_.push_back(base + std::min(local, cmd.vertexCount - 1));
        }
        // Measured from the run's start, so it also covers commands that joined earlier.
        draw.indexCount = static_cast<uint32_t>(indices_.size()) - draw.firstIndex;
    }
}

} // namespace Platform
