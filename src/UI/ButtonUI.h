#pragma once

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/IPointerExitHandler.h"
#include "Platform/UI/IPointerUpHandler.h"
#include "SoundID.h"

namespace Vorad::UI {

// Touch button with its own press/click state machine, click sound and haptic.
class ButtonUI : public Platform::Component,
                 public Platform::UI::IPointerDownHandler,
                 public Platform::UI::IPointerExitHandler,
                 public Platform::UI::IPointerUpHandler,
                 public Platform::UI::IPointerClickHandler {
public:
    Platform::Event<> Clicked;
    Platform::Event<bool> StateChanged;
    Platform::Event<> Pressed;
    Platform::Event<> Unpressed;

    bool Interactable() const { return interactable; }
    // Raises StateChanged on every assignment; a held button lets go without a click.
    void SetInteractable(bool value);

    void OverrideClickSound(const SoundID& sound) { clickSound = sound; }
    const SoundID& ClickSound() const { return clickSound; }
    // A release no longer clicks: a companion clicks instead.
    void SetHoldableState() { isHoldableState = true; }
    bool IsHoldableState() const { return isHoldableState; }
    // The same click a tap gives: event, sound, haptic.
    void PerformClick() { OnClick(); }

    bool IsPressed() const { return isPressed; }
    bool IsPointerEntered() const { return isPointerEntered; }
    bool IsReadyToClick() const { return isReadyToClick; }

    void OnPointerDown(Platform::UI::PointerEventData& eventData) final;
    void OnPointerExit(Platform::UI::PointerEventData& eventData) final;
    void OnPointerUp(Platform::UI::PointerEventData& eventData) final;
    void OnPointerClick(Platform::UI::PointerEventData& eventData) final;

    void Serialize(Platform::FieldReader& r) override;

protected:
    virtual void OnPress();
    virtual void OnUnpress();
    virtual void OnClick();

private:
    bool isPressed = false;
    bool isPointerEntered = false;
    bool interactable = true;
    bool isReadyToClick = false;
    bool isHoldableState = false;
    SoundID clickSound;
};

} // namespace Vorad::UI
