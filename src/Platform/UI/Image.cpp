/*
 * Draws a sprite or plain colour as a single draw command, either a quad or, for radial fills, a
 * triangle fan. Populate first fits the rectangle to the sprite's aspect, then hands over to
 * PopulateRadial or trims the quad for a linear fill. Sprite sizes come from one lookup shared by
 * all images, which also feeds the preferred layout size. Without a usable answer from it, images
 * fill their rectangle and prefer size 0.
 */
#include "Platform/UI/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Platform/ProcessStatics.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/UIDrawList.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(Image);

namespace {
Image::SpriteSizeLookup& Lookup() {
    // Created on first use, so it does not depend on the initialization order of other statics. It
    // starts empty, which NativeSize treats as unknown.
    static Image::SpriteSizeLookup lookup;
    return lookup;
}

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A point of the square [-1, 1]^2 boundary in the direction of angle.
glm::vec2 SquareRim(float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // Dividing by the larger component pushes the point out to the square: at 30 degrees (0.866,
    // 0.5) becomes (1, 0.577). Sine and cosine are never both zero, so the divisor is positive.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

// The rectangle the sprite covers: the whole one, or the largest of the sprite's
// aspect, placed by the pivot.
Rect AspectRect(Rect rect, glm::vec2 pivot, glm::vec2 spriteSize) {
    // Empty sizes have no usable ratio and would divide by zero.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = rect.size.x / rect.size.y;
    // A sprite wider than the rectangle keeps the width and loses height. A 200 by 100 sprite in a
    // 100 by 100 rectangle becomes 50 high, and with pivot 0.5 its lower edge moves by 25.
    if (spriteRatio > rectRatio) {
        const float old = rect.size.y;
        rect.size.y = rect.size.x / spriteRatio;
        rect.min.y += (old - rect.size.y) * pivot.y;
    } else {
        const float old = rect.size.x;
        rect.size.x = rect.size.y * spriteRatio;
        rect.min.x += (old - rect.size.x) * pivot.x;
    }
    return rect;
}
} // namespace

void Image::SetSpriteSizeLookup(SpriteSizeLookup lookup) {
    // The static initializer runs once, so installing another lookup later does not add a second
    // reset callback.
    static const bool registered = [] {
        ProcessStatics::OnReset([] { Lookup() = nullptr; });
        return true;
    }();
    (void)registered;
    Lookup() = std::move(lookup);
}

bool Image::NativeSize(glm::vec2& size) const {
    const auto& lookup = Lookup();
    if (sprite_.empty() || !lookup) return false;
    glm::vec2 s(0.0f);
    // The lookup writes to a local, so a failed, negative or non-finite answer leaves the caller's
    // value untouched.
    if (!lookup(sprite_, s) || !std::isfinite(s.x) || !std::isfinite(s.y) || s.x < 0 || s.y < 0) return false;
    size = s;
    return true;
}

void Image::SetNativeSize() {
    glm::vec2 size;
    UIRect* rect = GetRect();
    if (!rect || !NativeSize(size)) return;
    // The anchors are brought together first so that the size delta stands for the whole size, not
    // a difference from a stretched span.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

// NaN needs its own test because clamp would pass it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

bool Image::GetLayoutSizes(int axis, glm::vec2, LayoutSizes& out) {
    out.min = 0;
    glm::vec2 size;
    // The size is read only after NativeSize succeeds, since it is uninitialized otherwise.
    out.preferred = NativeSize(size) ? size[axis] : 0.0f;
    out.flexible = -1;
    return true;
}

void Image::Populate(UIDrawList& list, const DrawContext& ctx) {
    const Color color = VertexColor(ctx);
    Rect rect = ctx.rect;
    glm::vec2 spriteSize;
    // Done before any fill, so the fraction applies to the area the sprite covers rather than to
    // the full rectangle.
    if (preserveAspect_ && NativeSize(spriteSize)) rect = AspectRect(rect, ctx.pivot, spriteSize);
    if (type_ == Type::Filled && fillMethod_ == FillMethod::Radial360) {
        PopulateRadial(list, ctx, rect, color);
        return;
    }

    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0) return;
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        const bool fromFar = axis == 0 ? fillOrigin_ == FillOrigin::Right : fillOrigin_ == FillOrigin::Top;
        const float full = rect.size[axis];
        const float shown = full * fillAmount_;
        // Position and texture range are trimmed together, so the sprite is cut off, not squeezed.
        // At width 200 and amount 0.25 from the right, the quad starts 150 further along, is 50
        // wide and shows u from 0.75 to 1.
        if (fromFar) {
            rect.min[axis] += full - shown;
            uvMin[axis] = 1.0f - fillAmount_;
        } else {
            uvMax[axis] = fillAmount_;
        }
        rect.size[axis] = shown;
    }

    UIDrawCommand& cmd = list.BeginCommand(UIDrawKind::Quad, sprite_, InstanceID());
    cmd.greyed = greyedOut_;
    cmd.clipped = ctx.clipped;
    cmd.clip = ctx.clip;
    const glm::vec2 lo = rect.min, hi = rect.Max();
    // Corners and uvs must list their points in the same order: low, high y, high, high x.
    const glm::vec2 corners[4] = {ctx.toCanvas.Apply(lo), ctx.toCanvas.Apply({lo.x, hi.y}), ctx.toCanvas.Apply(hi),
                                  ctx.toCanvas.Apply({hi.x, lo.y})};
    const glm::vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    list.AddQuad(corners, uvs, color);
    list.EndCommand();
}

// Builds a fan around the centre whose rim follows the rectangle's edge up to the fill angle.
void Image::PopulateRadial(UIDrawList& list, const DrawContext& ctx, const Rect& rect, Color color) {
    if (fillAmount_ <= 0 || rect.size.x == 0 || rect.size.y == 0) return;
    // Angles are taken over the rectangle squashed to a square, so a quarter fill
    // reaches a corner-to-centre diagonal whatever the aspect.
    static constexpr float kStart[] = {-0.5f, 0.0f, 0.5f, 1.0f}; // Bottom, Right, Top, Left, in half turns
    // Indexed by the value of FillOrigin, so the table has to follow the order of that enum.
    const float start = kStart[static_cast<int>(fillOrigin_)] * std::numbers::pi_v<float>;
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = fillAmount_ * kTwoPi;

    // The rim: the start, the square's corners passed on the way, the end.
    std::array<float, 6> steps{};
    size_t count = 0;
    steps[count++] = 0.0f;
    std::array<float, 4> corners{};
    for (int k = 0; k < 4; ++k) {
        const float cornerAngle = std::numbers::pi_v<float> * (0.25f + 0.5f * static_cast<float>(k));
        // Turns each corner into its distance from the start in the fill direction, wrapped to 0
        // up to a full turn. Going clockwise from the bottom, the corner at 45 degrees is 225
        // degrees away.
        float s = std::fmod(dir * (cornerAngle - start), kTwoPi);
        if (s < 0) s += kTwoPi;
        corners[static_cast<size_t>(k)] = s;
    }
    std::sort(corners.begin(), corners.end());
    // Keeps corners strictly inside the sweep; the margin avoids a sliver triangle when the end
    // falls on a corner, as at amount 0.125. A half fill from the bottom gives steps 0, 45, 135
    // and 180 degrees. Four corners plus both ends fill the six slots at most.
    for (float s : corners)
        if (s > 1e-5f && s < sweep - 1e-5f) steps[count++] = s;
    steps[count++] = sweep;

    UIDrawCommand& cmd = list.BeginCommand(UIDrawKind::Fan, sprite_, InstanceID());
    cmd.greyed = greyedOut_;
    cmd.clipped = ctx.clipped;
    cmd.clip = ctx.clip;
    const glm::vec2 center = rect.Center();
    const glm::vec2 half = rect.size * 0.5f;
    const uint32_t hub = list.AddVertex(ctx.toCanvas.Apply(center), glm::vec2(0.5f), color);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2 p = SquareRim(start + dir * steps[i]);
        // The same rim point gives position and uv, mapping -1..1 to 0..1, so the sprite stays in
        // place as the fill changes.
        list.AddVertex(ctx.toCanvas.Apply(center + p * half), (p + 1.0f) * 0.5f, color);
    }
    // Relies on the rim vertices directly following the hub; count rim points make count - 1
    // triangles.
    for (uint32_t i = 1; i < count; ++i) list.AddTriangle(hub, hub + i, hub + i + 1);
    list.EndCommand();
}

void Image::Serialize(FieldReader& r) {
    Graphic::Serialize(r);
    r.Optional("sprite", sprite_)
        .Optional("type", type_)
        .Optional("fillMethod", fillMethod_)
        .Optional("fillOrigin", fillOrigin_)
        .Optional("fillAmount", fillAmount_)
        .Optional("fillClockwise", fillClockwise_)
        .Optional("preserveAspect", preserveAspect_)
        .Optional("greyedOut", greyedOut_);
    // The negated range test also rejects NaN. Out-of-range data is reported here, whereas
    // SetFillAmount clamps it.
    if (!(fillAmount_ >= 0 && fillAmount_ <= 1)) r.FailAt(r.ChildPath("fillAmount"), "fillAmount must be 0 to 1");
}

} // namespace Platform::UI
