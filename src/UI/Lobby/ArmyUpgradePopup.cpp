/*
 * Shows one battler kind's name and upgrade rows in a pop-up. Show takes the battler id from the
 * parameters, fills the name and hands the id to the rows, then listens to the optional apply
 * button; Hide undoes that listening.
 */
#include "UI/Lobby/ArmyUpgradePopup.h"

#include "Actors/EnemyActorConfig.h"
#include "Heroes/BattlersHelper.h"
#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"
#include "UI/ButtonUI.h"
#include "UI/Lobby/HeroInfoContainer.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ArmyUpgradePopup);

void ArmyUpgradePopup::Serialize(Platform::FieldReader& r) {
    PopupBase::Serialize(r);
    r("nameText", nameText)("heroInfoContainer", heroInfoContainer).Optional("applyButton", applyButton);
}

void ArmyUpgradePopup::Show(std::shared_ptr<ScreenParameters> value) {
    PopupBase::Show(value);
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    // Without parameters of the right type the id of the last showing stays, or 1 at first.
    if (parameters) battlerID = parameters->BattlerID;
    if (auto* t = nameText.Get()) {
        const auto* config = Heroes::BattlersHelper::GetBattler(battlerID);
        t->SetText(config ? config->BattlerName() : std::string());
    }
    if (auto* info = heroInfoContainer.Get()) info->SetHero(battlerID, EActorType::Battler);
    // A second Show without a Hide between them must not subscribe twice, or one click would call
    // the handler twice.
    if (auto* b = applyButton.Get(); b && !subscribed) {
        b->Clicked.Subscribe(this, &ArmyUpgradePopup::ApplyButtonClicked);
        subscribed = true;
    }
}

void ArmyUpgradePopup::Hide() {
    PopupBase::Hide();
    if (subscribed && applyButton) applyButton->Clicked.Unsubscribe(this, &ArmyUpgradePopup::ApplyButtonClicked);
    subscribed = false;
}

} // namespace Vorad::UI
