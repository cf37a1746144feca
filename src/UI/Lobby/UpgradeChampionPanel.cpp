/*
 * Hands a hero id to the panel's HeroInfoContainer together with EActorType::Champion, which tells
 * it the kind of id; without a container nothing happens.
 */
#include "UI/Lobby/UpgradeChampionPanel.h"

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "UI/Lobby/HeroInfoContainer.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(UpgradeChampionPanel);

void UpgradeChampionPanel::Serialize(Platform::FieldReader& r) { r("heroInfoContainer", heroInfoContainer); }

void UpgradeChampionPanel::SetHero(int heroID) {
    if (auto* info = heroInfoContainer.Get()) info->SetHero(heroID, EActorType::Champion);
}

} // namespace Vorad::UI
