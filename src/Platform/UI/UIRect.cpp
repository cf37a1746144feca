/*
 * Stores an interface object's anchors, pivot, size and position, and answers questions about the
 * rectangle they produce. Setters only store values and mark the layout dirty; they compute no
 * rectangle. Readers first call EnsureUpToDate, which has the canvas refresh this object, and then
 * use rect_, world_ and inverse_, which no method here writes. Without a canvas they return
 * whatever those fields last held. DriveAxis and Serialize write the fields directly, past the
 * setters.
 */
#include "Platform/UI/UIRect.h"

#include <cmath>
#include <string>
#include <utility>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(UIRect);

namespace {
// Works on each component alone. It also keeps NaN out of the setters' comparisons: NaN never
// equals itself, so a stored one would mark the layout dirty on every call.
glm::vec2 Finite(glm::vec2 v) { return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f}; }

// Named anchor presets for templates: "anchors": "topStretch".
struct Preset {
    const char* name;
    glm::vec2 min, max;
};
// Equal min and max pin the rectangle to a point; different ones stretch it. "topStretch" spans x
// from 0 to 1 at y = 1, the parent's whole top edge. The pivot is not part of a preset.
constexpr Preset kPresets[] = {
    {"stretch", {0, 0}, {1, 1}},       {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},  {"left", {0, 0.5f}, {0, 0.5f}},         {"right", {1, 0.5f}, {1, 0.5f}},
    {"topLeft", {0, 1}, {0, 1}},       {"topRight", {1, 1}, {1, 1}},           {"bottomLeft", {0, 0}, {0, 0}},
    {"bottomRight", {1, 0}, {1, 0}},   {"topStretch", {0, 1}, {1, 1}},         {"middleStretch", {0, 0.5f}, {1, 0.5f}},
    {"bottomStretch", {0, 0}, {1, 0}}, {"leftStretch", {0, 0}, {0, 1}},        {"centerStretch", {0.5f, 0}, {0.5f, 1}},
    {"rightStretch", {1, 0}, {1, 1}},
};
} // namespace

void UIRect::SetAnchorMin(glm::vec2 v) {
    v = Finite(v);
    // Writing the value already held causes no new layout work.
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Canvas::MarkLayoutDirty();
}

void UIRect::SetAnchorMax(glm::vec2 v) {
    v = Finite(v);
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Canvas::MarkLayoutDirty();
}

void UIRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void UIRect::SetPivot(glm::vec2 v) {
    v = Finite(v);
    if (v == pivot_) return;
    pivot_ = v;
    Canvas::MarkLayoutDirty();
}

void UIRect::SetSizeDelta(glm::vec2 v) {
    v = Finite(v);
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Canvas::MarkLayoutDirty();
}

void UIRect::SetAnchoredPosition(glm::vec2 v) {
    v = Finite(v);
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    Canvas::MarkLayoutDirty();
}

// Moves the lower-left corner while the upper-right stays. With pivot 0.5, size 100 and position 0
// the offsets are -50 and 50; setting -30 gives change 20, size 80, position 10, so they become
// -30 and 50. The change is taken first because OffsetMin reads the fields written next.
void UIRect::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 change = Finite(v) - OffsetMin();
    SetSizeDelta(sizeDelta_ - change);
    SetAnchoredPosition(anchoredPosition_ + change * (glm::vec2(1.0f) - pivot_));
}

// The mirror case: the lower-left corner stays. From offsets -50 and 50 with pivot 0.5, setting 70
// gives size 120 and position 10.
void UIRect::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 change = Finite(v) - OffsetMax();
    SetSizeDelta(sizeDelta_ + change);
    SetAnchoredPosition(anchoredPosition_ + change * pivot_);
}

void UIRect::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    SetOffsetMin(insetMin);
    // Negated because offsets count toward the upper right, while an inset goes inward. Insets of
    // 10 on both sides leave sizeDelta at -20, so a parent 200 wide gives 180.
    SetOffsetMax(-insetMax);
}

void UIRect::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    // The parent's size decides how much the anchors already span.
    float parentSize = 0;
    GameObject* parent = gameObject()->Parent();
    if (Canvas* c = GetCanvas(); c && parent) {
        if (parent->GetComponent<Canvas>() == c) {
            parentSize = c->Size()[axis];
        } else if (UIRect* p = parent->GetComponent<UIRect>()) {
            // LocalRect refreshes the parent first, so its pending changes are counted.
            parentSize = p->LocalRect().size[axis];
        } else {
            // An object without a rectangle fills its parent: ask this one's span.
            const Rect own = LocalRect();
            const float span = anchorMax_[axis] - anchorMin_[axis];
            // Solves size = parent * span + sizeDelta for the parent: size 150, sizeDelta -50 and
            // span 0.5 give 400. With span 0 the parent's size is not needed, as the product below
            // is 0 anyway.
            if (span != 0) parentSize = (own.size[axis] - sizeDelta_[axis]) / span;
        }
    }
    glm::vec2 d = sizeDelta_;
    // For a parent of 400, anchors 0.25 and 0.75 and a wanted size of 150, this gives 150 - 200 =
    // -50.
    d[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(d);
}

// Both anchors take the same value, so size is the final length whatever the parent measures. The
// other axis is left alone.
void UIRect::DriveAxis(int axis, float anchor, float size, float anchoredPosition) {
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = std::isfinite(size) ? size : 0.0f;
    anchoredPosition_[axis] = std::isfinite(anchoredPosition) ? anchoredPosition : 0.0f;
}

Canvas* UIRect::GetCanvas() {
    // The canvas that laid this out is the answer while it is the first canvas of
    // an ancestor (or of this object), enabled, with none enabled above it: the
    // walk below would end on it. Checking costs no component lookups on the way up.
    if (Canvas* c = canvas_.Get(); c && c->IsActiveAndEnabled() && c->IsRoot()) {
        GameObject* home = c->gameObject();
        for (GameObject* o = gameObject(); o; o = o->Parent())
            if (o == home) {
                // The object must still have c as the canvas GetComponent finds; otherwise the
                // full search below decides.
                if (home->GetComponent<Canvas>() == c) return c;
                break;
            }
    }
    Canvas* root = nullptr;
    for (GameObject* o = gameObject(); o; o = o->Parent()) {
        Canvas* c = o->GetComponent<Canvas>();
        // No early exit: each enabled canvas higher up replaces the one before, so the topmost
        // wins.
        if (c && c->IsActiveAndEnabled()) root = c;
    }
    return root;
}

void UIRect::EnsureUpToDate() {
    Canvas* c = canvas_.Get();
    // While the canvas of the last pass is an enabled root, this skips the walk up the parents
    // that GetCanvas makes.
    if (!c || !c->IsActiveAndEnabled() || !c->IsRoot()) c = GetCanvas();
    if (c) c->Refresh(this);
}

Rect UIRect::LocalRect() {
    EnsureUpToDate();
    return rect_;
}

// Returns a reference to the stored transform; copy it to keep a value across later layout
// changes.
const Affine2& UIRect::LocalToCanvas() {
    EnsureUpToDate();
    return world_;
}

std::array<glm::vec2, 4> UIRect::CanvasCorners() {
    EnsureUpToDate();
    const glm::vec2 lo = rect_.min, hi = rect_.Max();
    return {world_.Apply(lo), world_.Apply({lo.x, hi.y}), world_.Apply(hi), world_.Apply({hi.x, lo.y})};
}

Rect UIRect::CanvasBounds() {
    const auto corners = CanvasCorners();
    // Any corner can be the outermost once the object is rotated, so all four are compared. A 2 by
    // 2 square turned 45 degrees about its centre reaches about 1.41 each way.
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::FromMinMax(lo, hi);
}

glm::vec2 UIRect::CanvasToLocal(glm::vec2 canvasPoint) {
    EnsureUpToDate();
    return inverse_.Apply(canvasPoint);
}

bool UIRect::ScreenToLocal(glm::vec2 screenPosition, glm::vec2& local) {
    Canvas* c = GetCanvas();
    if (!c) return false;
    // Has to come before the test of invertible_, which is a result of the layout pass. On either
    // false return, local is left untouched.
    EnsureUpToDate();
    if (!invertible_) return false;
    local = inverse_.Apply(c->ScreenToCanvas(screenPosition));
    return true;
}

// Enabling, disabling or destroying changes which rectangles take part, not just their numbers, so
// the structure is marked rather than the layout.
void UIRect::OnEnable() { Canvas::MarkStructureDirty(); }
void UIRect::OnDisable() { Canvas::MarkStructureDirty(); }
void UIRect::OnDestroy() { Canvas::MarkStructureDirty(); }

void UIRect::Serialize(FieldReader& r) {
    std::string preset;
    r.Optional("anchors", preset);
    if (!preset.empty()) {
        const Preset* found = nullptr;
        for (const auto& p : kPresets)
            if (preset == p.name) found = &p;
        if (!found) {
            std::string names;
            for (const auto& p : kPresets) names += std::string(names.empty() ? "" : ", ") + p.name;
            // FailAt must not return here: found is null and is dereferenced just below.
            r.FailAt(r.ChildPath("anchors"), "unknown anchor preset '" + preset + "' (one of " + names + ")");
        }
        anchorMin_ = found->min;
        anchorMax_ = found->max;
    }
    // Read after the preset, so an explicit anchorMin or anchorMax overrides that corner of it.
    r.Optional("anchorMin", anchorMin_)
        .Optional("anchorMax", anchorMax_)
        .Optional("pivot", pivot_)
        .Optional("sizeDelta", sizeDelta_)
        .Optional("anchoredPosition", anchoredPosition_);
    // Offsets are applied last, over whatever the fields above set.
    glm::vec2 offset;
    // Has is asked first because the change is measured from the current offset, so an absent
    // field must not count as 0. A new rectangle with offsets 10 and -10 goes to sizeDelta -10,
    // position 5, then to -20 and 0; the second step keeps the first offset.
    if (r.Has("offsetMin")) {
        r("offsetMin", offset);
        const glm::vec2 change = offset - OffsetMin();
        sizeDelta_ -= change;
        anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
    }
    if (r.Has("offsetMax")) {
        r("offsetMax", offset);
        const glm::vec2 change = offset - OffsetMax();
        sizeDelta_ += change;
        anchoredPosition_ += change * pivot_;
    }
    // One mark covers all the direct writes above.
    Canvas::MarkLayoutDirty();
}

} // namespace Platform::UI
