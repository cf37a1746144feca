/*
 * Turns pointer events into presses, releases and clicks, with flags that decide which events
 * count. A press arms the click, and leaving the button or disabling it while held disarms it.
 * Subclasses extend the steps through the virtual methods, whose base versions keep the flags and
 * raise the events.
 */
#include "UI/ButtonUI.h"

#include "GeneralParameters.h"
#include "Platform/FieldReader.h"
#include "Platform/Haptics.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ButtonUI);

void ButtonUI::Serialize(Platform::FieldReader& r) { r.Optional("interactable", interactable); }

void ButtonUI::SetInteractable(bool value) {
    interactable = value;
    StateChanged.Raise(value);
    if (!value && isPressed) {
        isPressed = false;
        isPointerEntered = false;
        isReadyToClick = false;
        OnUnpress();
    }
}

void ButtonUI::OnPointerDown(Platform::UI::PointerEventData&) {
    if (!interactable) return;
    isPointerEntered = true;
    OnPress();
}

void ButtonUI::OnPointerExit(Platform::UI::PointerEventData&) {
    if (!isPressed) return;
    isPressed = false;
    isReadyToClick = false;
    OnUnpress();
}

// Leaves isReadyToClick set, because OnPointerClick tests it.
void ButtonUI::OnPointerUp(Platform::UI::PointerEventData&) {
    if (!isPointerEntered) return;
    isPressed = false;
    OnUnpress();
}

void ButtonUI::OnPointerClick(Platform::UI::PointerEventData&) {
    if (!isReadyToClick) return;
    if (!isHoldableState) OnClick();
    isPressed = false;
    isReadyToClick = false;
    OnUnpress();
}

void ButtonUI::OnPress() {
    isPressed = true;
    isReadyToClick = true;
    Pressed.Raise();
}

void ButtonUI::OnUnpress() {
    isPointerEntered = false;
    Unpressed.Raise();
}

void ButtonUI::OnClick() {
    Clicked.Raise();
    const GeneralParameters* general = GeneralParameters::Instance();
    // The button's own sound wins over the general one, but the haptic comes from the general
    // settings either way.
    if (clickSound.IsValid())
        clickSound.Play();
    else if (general)
        general->clickButtonSound.Play();
    if (general) Platform::Haptics::Play(general->buttonClickHapticPreset);
}

} // namespace Vorad::UI
