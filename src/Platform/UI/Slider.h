#pragma once

#include <utility>

#include "Platform/Event.h"
#include "Platform/FieldReader.h"
#include "Platform/Object.h"
#include "Platform/UI/IDragHandler.h"
#include "Platform/UI/IInitializePotentialDragHandler.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/Rect.h"

namespace Platform::UI {

class UIRect;

// A value between min and max set by pressing or dragging along the control. The
// fill rectangle is anchored to span the value (or, for a filled image, its fill
// amount follows it); the handle is anchored at it. Touches are measured against
// the handle's parent (or else the fill's parent). Pressing on the handle keeps the
// finger's offset from its centre, so the value does not jump.
class Slider final : public Component,
                     public IPointerDownHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Raised when the value changes, by touch or SetValue.
    Event<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // A reversed range is put in order.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    float Value() const { return value_; }
    // Clamped to the range (rounded with whole numbers); not a number counts as min.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    UIRect* FillRect() const { return fill_.Get(); }
    void SetFillRect(UIRect* rect);
    UIRect* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(UIRect* rect);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void Serialize(FieldReader& reader) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    int Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    UIRect* ClickRect() const;
    void UpdateDrag(const PointerEventData& eventData);
    void UpdateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    Direction direction_ = Direction::LeftToRight;
    Ref<UIRect> fill_;
    Ref<UIRect> handle_;
    glm::vec2 offset_{0.0f};
};

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::Slider::Direction> {
    static constexpr std::pair<const char*, UI::Slider::Direction> values[] = {
        {"LeftToRight", UI::Slider::Direction::LeftToRight},
        {"RightToLeft", UI::Slider::Direction::RightToLeft},
        {"BottomToTop", UI::Slider::Direction::BottomToTop},
        {"TopToBottom", UI::Slider::Direction::TopToBottom}};
};
} // namespace Platform
