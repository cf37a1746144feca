#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "UI/Lobby/HeroInfoContainer.h"

namespace Vorad::UI {

// The lobby's embedded upgrade rows of one battler kind.
class UpgradeBattlerPanel : public Platform::Component {
public:
    void SetHero(int battlerID);
    HeroInfoContainer* InfoContainer() const { return heroInfoContainer.Get(); }

    void Serialize(Platform::FieldReader& r) override;

private:
    Platform::Ref<HeroInfoContainer> heroInfoContainer;
};

} // namespace Vorad::UI
