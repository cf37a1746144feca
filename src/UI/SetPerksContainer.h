#pragma once

#include <vector>

#include "Platform/AssetPath.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"

namespace Platform::UI {
class HorizontalLayoutGroup;
}
namespace Vorad::Configuration {
class PlayerConfigurationSet;
}

namespace Vorad::UI {

class PerkButton;

// One perk choice as a row of tiles; a tap picks at once.
class SetPerksContainer : public Platform::Component {
public:
    // The player picked a perk of the set.
    Platform::Event<> PerkChanged;

    // Tiles for the first countPerks perks of the set (fewer if the set is
    // shorter). The set must outlive this container: the screens that host one
    // destroy it when they hide.
    void CreatePerkButton(Configuration::PlayerConfigurationSet& set, int countPerks);
    void UpdateStateButton();
    void ChangeStatePerkButton(PerkButton* perkButton);

    const std::vector<Platform::Ref<PerkButton>>& PerkButtons() const { return perkButtons; }
    Platform::UI::HorizontalLayoutGroup* LayoutGroup() const;
    Configuration::PlayerConfigurationSet* Set() const { return set; }

    void Serialize(Platform::FieldReader& r) override;

private:
    Platform::AssetPath perkButtonPrefab;
    Platform::Ref<Platform::UI::HorizontalLayoutGroup> layoutGroup;
    Configuration::PlayerConfigurationSet* set = nullptr;
    std::vector<Platform::Ref<PerkButton>> perkButtons;
};

} // namespace Vorad::UI
