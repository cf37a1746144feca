/*
 * Turns a click on the inner button into the component's own OnClick and shows or hides the tick
 * object. The tick's active flag is the only record of being checked.
 */
#include "UI/Lobby/ArmyColorButton.h"

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ArmyColorButton);

void ArmyColorButton::Serialize(Platform::FieldReader& r) { r("button", button)("checkObject", checkObject); }

void ArmyColorButton::Start() {
    if (auto* b = button.Get()) {
        b->Clicked.Subscribe(this, &ArmyColorButton::OnButtonClicked);
        subscribed = true;
    }
}

void ArmyColorButton::OnDestroy() {
    // The button is tested again because it may have gone before this component.
    if (subscribed && button) button->Clicked.Unsubscribe(this, &ArmyColorButton::OnButtonClicked);
}

void ArmyColorButton::SetCheck(bool value) {
    if (auto* o = checkObject.Get()) o->SetActive(value);
}

bool ArmyColorButton::IsChecked() const {
    const auto* o = checkObject.Get();
    return o && o->ActiveSelf();
}

} // namespace Vorad::UI
