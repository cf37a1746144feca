/*
 * Keeps one number in a range and shows it by moving anchors. Touches become a 0..1 share of the
 * click area, then pass through SetNormalizedValue to Set, which clamps, stores, redraws and
 * notifies. Changes to the range or to rounding go through Set as well, while a new direction or
 * rectangle only redraws.
 */
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(Slider);

namespace {
UIRect* ParentRect(UIRect* r) {
    if (!r) return nullptr;
    GameObject* parent = r->gameObject()->Parent();
    return parent ? parent->GetComponent<UIRect>() : nullptr;
}
} // namespace

// The current value is fitted to the new range and listeners hear of it: 8 in 0..10 becomes 5 when
// the range shrinks to 0..5.
void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::Clamp(float value) const {
    // std::clamp would let not-a-number through, as its comparisons are all false.
    if (std::isnan(value)) value = min_;
    value = std::clamp(value, min_, max_);
    if (wholeNumbers_) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    const bool changed = v != value_;
    // Stored and drawn before the event, so a listener reads the new value.
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
    if (max_ - min_ <= 0) return 0;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float value) {
    if (std::isnan(value)) value = 0;
    SetValue(min_ + (max_ - min_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(UIRect* rect) {
    fill_ = Ref<UIRect>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(UIRect* rect) {
    handle_ = Ref<UIRect>(rect);
    UpdateVisuals();
}

UIRect* Slider::ClickRect() const {
    if (UIRect* c = ParentRect(handle_.Get())) return c;
    return ParentRect(fill_.Get());
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    if (UIRect* fill = fill_.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        Image* image = fill->GetComponent<Image>();
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(t);
        } else if (Reversed()) {
            lo[axis] = 1.0f - t;
        } else {
            hi[axis] = t;
        }
        // A filled image keeps anchors 0..1, since its amount already shows the value. At 0.3
        // other fills span 0..0.3, or 0.7..1 when reversed.
        fill->SetAnchors(lo, hi);
    }
    if (UIRect* handle = handle_.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = Reversed() ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    UIRect* area = ClickRect();
    if (!area) return;
    const int axis = Axis();
    const Rect r = area->LocalRect();
    glm::vec2 local;
    if (r.size[axis] <= 0 || !area->ScreenToLocal(e.screenPosition, local)) return;
    // With an area starting at -100 and 200 wide, a finger at 50 gives 150 / 200 = 0.75, or 0.25
    // reversed. Taking off offset_ makes the handle's centre count instead of the finger.
    const float t = std::clamp((local - r.min - offset_)[axis] / r.size[axis], 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!interactable_) return;
    // An offset left from an earlier grab would shift this press.
    offset_ = glm::vec2(0.0f);
    UIRect* handle = handle_.Get();
    glm::vec2 local;
    if (handle && ClickRect() && handle->ScreenToLocal(e.screenPosition, local) &&
        handle->LocalRect().Contains(local)) {
        // The offset from the handle's centre, kept while dragging.
        offset_ = local - handle->LocalRect().Center();
        return;
    }
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (interactable_) UpdateDrag(e);
}

// Serialize stores the value as read, so it is brought into range here, without an event.
void Slider::Awake() { Set(value_, false); }
void Slider::OnEnable() { UpdateVisuals(); }

void Slider::Serialize(FieldReader& r) {
    r.Optional("minValue", min_)
        .Optional("maxValue", max_)
        .Optional("wholeNumbers", wholeNumbers_)
        .Optional("value", value_)
        .Optional("direction", direction_)
        .Optional("fillRect", fill_)
        .Optional("handleRect", handle_)
        .Optional("interactable", interactable_);
    // Clamp relies on this order, because std::clamp needs min_ no greater than max_.
    if (min_ > max_) r.FailAt(r.ChildPath("minValue"), "minValue is above maxValue");
}

} // namespace Platform::UI
