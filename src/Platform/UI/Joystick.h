#pragma once

#include <glm/glm.hpp>

#include "Platform/Object.h"
#include "Platform/UI/IDragHandler.h"
#include "Platform/UI/IInitializePotentialDragHandler.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/IPointerUpHandler.h"
#include "Platform/UI/IRaycastFilter.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

class UIRect;

// The on-screen stick. Its area is the circle inside its rectangle: a press that
// starts there grabs the stick (presses outside pass to what lies below) and the
// handle follows that finger, held within the handle range; other fingers are
// ignored until it lets go, when the handle recentres. Direction is the handle's
// offset over the range: each component in -1..1, length at most 1. While no finger
// holds it, a gamepad's stick or else WASD and the arrow keys push it the same way
// (unless a text field takes the keyboard). Disabling the component recentres and
// releases it.
class Joystick final : public Component,
                       public IPointerDownHandler,
                       public IInitializePotentialDragHandler,
                       public IDragHandler,
                       public IPointerUpHandler,
                       public IRaycastFilter {
public:
    // Zero when disabled.
    glm::vec2 Direction() const;
    bool IsHeld() const { return pointer_ >= 0; }
    int PointerId() const { return pointer_; }

    UIRect* Handle() const { return handle_.Get(); }
    void SetHandle(UIRect* handle);
    // How far the handle travels from its rest, in this object's units; 0 (the
    // default) is half the smaller side of the rectangle.
    float HandleRange() const { return range_; }
    void SetHandleRange(float range);
    bool KeyboardInput() const { return keyboard_; }
    void SetKeyboardInput(bool value) { keyboard_ = value; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    bool IsRaycastLocationValid(glm::vec2 screenPosition) const override;

    void Serialize(FieldReader& reader) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    float Range() const;
    void Follow(glm::vec2 screenPosition);
    void Release();

    Ref<UIRect> handle_;
    glm::vec2 handleRest_{0.0f};
    float range_ = 0;
    bool keyboard_ = true;
    int pointer_ = -1;
    glm::vec2 stick_{0.0f};
};

} // namespace Platform::UI
