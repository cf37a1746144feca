/*
 * Builds a row of perk tiles and records the player's pick in the configuration set.
 * CreatePerkButton makes the tiles and connects their clicks to ChangeStatePerkButton, which
 * stores the pick, redraws the row and raises PerkChanged. The selection lives in the set alone;
 * UpdateStateButton derives each tile's look from it.
 */
#include "UI/SetPerksContainer.h"

#include "Configuration/ConfigurationHelper.h"
#include "Configuration/PerkConfig.h"
#include "Configuration/PlayerConfigurationSet.h"
#include "GeneralParameters.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "UI/PerkButton.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(SetPerksContainer);

void SetPerksContainer::Serialize(Platform::FieldReader& r) {
    r("perkButtonPrefab", perkButtonPrefab).Optional("layoutGroup", layoutGroup);
}

void SetPerksContainer::CreatePerkButton(Configuration::PlayerConfigurationSet& value, int countPerks) {
    set = &value;
    Platform::Transform* parent = layoutGroup ? layoutGroup->transform() : transform();
    // Asking for 3 tiles from a set of 2 perks gives 2; a zero or negative request gives none.
    const int count = std::min<int>(countPerks, static_cast<int>(value.PerkList().size()));
    for (int index = 0; index < count; ++index) {
        Configuration::PerkConfig* perk = Configuration::ConfigurationHelper::GetPerk(value.PerkList()[index]);
        // An unknown id loses its tile, and no perk beyond the first count moves up to fill the
        // gap.
        if (!perk) {
            Platform::Log::Warning("no perk with id ", value.PerkList()[index], " for the perk choice");
            continue;
        }
        Platform::GameObject* object = Platform::Instantiate(perkButtonPrefab.path, parent);
        auto* tile = object ? object->GetComponent<PerkButton>() : nullptr;
        // Stops the loop instead of skipping, because each tile comes from the same template and
        // the next one would fail in the same way. An object without a PerkButton is removed so it
        // does not stay in the row.
        if (!tile) {
            if (object) Platform::DestroyImmediate(object);
            Platform::Log::Error("perk tile template '", perkButtonPrefab.path, "' has no PerkButton");
            break;
        }
        tile->Init(perk);
        Platform::Ref<PerkButton> ref(tile);
        perkButtons.push_back(ref);
        // The handler holds a Ref, not the raw pointer, so it can check that the tile still
        // exists.
        tile->OnButtonClicked.Subscribe(this, [this, ref] {
            if (ref) ChangeStatePerkButton(ref.Get());
        });
    }
    UpdateStateButton();
    if (const GeneralParameters* general = GeneralParameters::Instance(); general && !perkButtons.empty())
        general->perksRefreshSound.Play();
}

void SetPerksContainer::UpdateStateButton() {
    // With no set, or a selected id that matches no perk, this is null and each tile is drawn as
    // not picked.
    const Configuration::PerkConfig* picked =
        set ? Configuration::ConfigurationHelper::GetPerk(set->SelectedPerk()) : nullptr;
    for (const auto& ref : perkButtons)
        if (PerkButton* tile = ref.Get()) tile->ChangeState(picked && tile->PerkID() == picked->ID());
}

void SetPerksContainer::ChangeStatePerkButton(PerkButton* perkButton) {
    if (!set || !perkButton || !perkButton->PerkConfig()) return;
    set->SelectPerk(perkButton->PerkID());
    UpdateStateButton();
    // Before the event: its listeners destroy this container.
    if (const GeneralParameters* general = GeneralParameters::Instance()) general->perkSelectionSound.Play();
    PerkChanged.Raise();
}

Platform::UI::HorizontalLayoutGroup* SetPerksContainer::LayoutGroup() const { return layoutGroup.Get(); }

} // namespace Vorad::UI
