/*
 * Keeps a row of colour buttons in step with the player's saved material. A click moves the tick
 * first and then saves the index; at start the tick is set from the saved one.
 */
#include "UI/Lobby/ArmyColorController.h"

#include "Global.h"
#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Progress/PlayerProgress.h"
#include "UI/Lobby/ArmyColorButton.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ArmyColorController);

void ArmyColorController::Serialize(Platform::FieldReader& r) {
    r("colorButtons", colorButtons);
    if (colorButtons.empty()) r.Fail("a colour row needs at least one button");
}

void ArmyColorController::Start() {
    // The index is captured by value, so a listener still knows its place in the row after the
    // loop ends. Empty slots are skipped but keep their number.
    for (size_t i = 0; i < colorButtons.size(); ++i)
        if (ArmyColorButton* button = colorButtons[i].Get())
            button->OnClick.Subscribe(this, [this, i] { OnColorButtonClicked(static_cast<int>(i)); });
    if (auto* progress = Global::PlayerProgress()) SetChecks(progress->SelectedMaterialID());
}

void ArmyColorController::SetChecks(int index) {
    // An index that matches no button clears every tick.
    for (size_t i = 0; i < colorButtons.size(); ++i)
        if (ArmyColorButton* button = colorButtons[i].Get()) button->SetCheck(static_cast<int>(i) == index);
}

void ArmyColorController::OnColorButtonClicked(int index) {
    if (index < 0 || index >= static_cast<int>(colorButtons.size())) return;
    SetChecks(index);
    if (auto* progress = Global::PlayerProgress()) progress->SelectMaterial(index);
}

} // namespace Vorad::UI
