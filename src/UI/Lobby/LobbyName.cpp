/*
 * Shows the name and description of the hero or battler kind on display, and an upgrade button
 * when it applies. SetHero stores the id and type and refreshes everything, while a data change of
 * the shown hero refreshes the button alone. A click on the button is passed on as the Upgrade
 * event.
 */
#include "UI/Lobby/LobbyName.h"

#include "Actors/EnemyActorConfig.h"
#include "EventBus.h"
#include "Heroes/BattlersHelper.h"
#include "Heroes/HeroConfig.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

using Heroes::BattlersHelper;
using Heroes::HeroesHelper;

PLATFORM_REGISTER_COMPONENT(LobbyName);

void LobbyName::Serialize(Platform::FieldReader& r) {
    r("nameText", nameText).Optional("descriptionText", descriptionText).Optional("upgradeButton", upgradeButton);
}

void LobbyName::Start() {
    if (auto* b = upgradeButton.Get()) b->Clicked.Subscribe(this, &LobbyName::OnUpgradeClicked);
    EventBus::HeroDataChanged.Subscribe(this, &LobbyName::OnHeroDataChanged);
    subscribed = true;
}

void LobbyName::OnDestroy() {
    if (!subscribed) return;
    if (auto* b = upgradeButton.Get()) b->Clicked.Unsubscribe(this, &LobbyName::OnUpgradeClicked);
    EventBus::HeroDataChanged.Unsubscribe(this, &LobbyName::OnHeroDataChanged);
}

void LobbyName::OnHeroDataChanged(int id) {
    // The id is a hero's; for a battler with the same number the refresh does no harm, as
    // UpdateButton also checks the type.
    if (id == heroID) UpdateButton();
}

void LobbyName::SetHero(int id, EActorType type) {
    heroID = id;
    actorType = type;
    UpdateData();
}

void LobbyName::UpdateData() {
    // Both start empty, so an id with no config clears the texts instead of leaving those of the
    // last one.
    std::string name;
    std::string description;
    if (actorType == EActorType::Battler) {
        if (const auto* config = BattlersHelper::GetBattler(heroID)) {
            name = config->BattlerName();
            description = config->Description();
        }
    } else if (const auto* hero = HeroesHelper::GetHero(heroID)) {
        name = hero->HeroName();
        description = hero->Description();
    }
    if (auto* t = nameText.Get()) t->SetText(name);
    if (auto* t = descriptionText.Get()) t->SetText(description);
    UpdateButton();
}

void LobbyName::UpdateButton() {
    auto* b = upgradeButton.Get();
    if (!b) return;
    // Battlers never get this button. A champion needs to be unlocked and to have points to spend;
    // the type is tested first, so a battler's id is not looked up among the heroes.
    const bool show = actorType == EActorType::Champion && HeroesHelper::IsUnlocked(heroID) &&
                      HeroesHelper::IsHavePointsForUpgrade(heroID);
    b->gameObject()->SetActive(show);
}

} // namespace Vorad::UI
