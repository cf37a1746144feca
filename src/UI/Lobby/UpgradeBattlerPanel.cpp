/*
 * Hands a battler id to the panel's HeroInfoContainer together with EActorType::Battler, which
 * tells it the kind of id; without a container nothing happens.
 */
#include "UI/Lobby/UpgradeBattlerPanel.h"

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "UI/Lobby/HeroInfoContainer.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(UpgradeBattlerPanel);

void UpgradeBattlerPanel::Serialize(Platform::FieldReader& r) { r("heroInfoContainer", heroInfoContainer); }

void UpgradeBattlerPanel::SetHero(int battlerID) {
    if (auto* info = heroInfoContainer.Get()) info->SetHero(battlerID, EActorType::Battler);
}

} // namespace Vorad::UI
