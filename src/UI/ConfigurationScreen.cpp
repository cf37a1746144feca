/*
 * Shows one perk set of a loadout and closes when a perk changes in it. Show keeps the parameters
 * and calls ShowPerks, which instantiates the set from a template, fills it and subscribes to
 * PerkChanged; that event leads to Hide, where ClearPerks unsubscribes and destroys the set. The
 * registered flag keeps additions to and removals from UpdateSystem in pairs, whether the screen
 * ends by Hide or by OnDestroy.
 */
#include "UI/ConfigurationScreen.h"

#include "Battle/LevelController.h"
#include "Configuration/ConfigurationParameters.h"
#include "Configuration/PlayerConfiguration.h"
#include "Configuration/PlayerConfigurationController.h"
#include "Global.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UI/SetPerksContainer.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ConfigurationScreen);

void ConfigurationScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r("perksContainer", perksContainer)("setPerksContainerPrefab", setPerksContainerPrefab);
    if (setPerksContainerPrefab.Empty())
        r.FailAt(r.ChildPath("setPerksContainerPrefab"), "the screen needs a perk set template");
}

void ConfigurationScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    // Parameters of another type, or none, give null here, and ShowPerks then creates nothing.
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    ShowPerks();
    if (!registered) {
        registered = true;
        UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    }
}

void ConfigurationScreen::Hide() {
    ScreenBase::Hide();
    // The sets belong to the caller's loadout; no tile may outlive the showing.
    ClearPerks();
    if (registered) UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    registered = false;
}

void ConfigurationScreen::OnDestroy() {
    ClearPerks();
    if (registered) UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    registered = false;
}

void ConfigurationScreen::UpdateObject(UpdateLayer, float) {}

void ConfigurationScreen::ShowPerks() {
    Configuration::PlayerConfiguration* configuration = parameters ? parameters->playerConfiguration : nullptr;
    if (!configuration) return;
    const auto* level = LevelController::Instance();
    const auto* loadout = level ? level->PlayerConfigurationController() : nullptr;
    // Without a level controller or its loadout the first set, index 0, is used.
    displayedNumber = loadout ? loadout->DisplayedNumber() : 0;
    const auto& sets = configuration->SetList();
    // With three sets the indexes 0 to 2 pass; 3 is refused here, before SetAt is asked for it.
    if (displayedNumber < 0 || displayedNumber >= static_cast<int>(sets.size())) {
        Platform::Log::Warning("no perk set ", displayedNumber, " to choose from");
        return;
    }
    const auto* counts = Global::ConfigurationParameters();
    const int countPerks = counts ? counts->CountPerks() : 0;
    Platform::Transform* parent = perksContainer ? perksContainer->transform() : transform();
    Platform::GameObject* object = Platform::Instantiate(setPerksContainerPrefab.path, parent);
    auto* set = object ? object->GetComponent<SetPerksContainer>() : nullptr;
    if (!set) {
        // A template without the component would leave a stray object under the parent, so it is
        // removed at once.
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("perk set template '", setPerksContainerPrefab.path, "' has no SetPerksContainer");
        return;
    }
    set->CreatePerkButton(configuration->SetAt(static_cast<size_t>(displayedNumber)), countPerks);
    set->PerkChanged.Subscribe(this, &ConfigurationScreen::OnPerkChanged);
    setPerksContainers.emplace_back(set);
}

void ConfigurationScreen::OnPerkChanged() { Hide(); }

void ConfigurationScreen::ClearPerks() {
    for (auto& ref : setPerksContainers) {
        if (auto* set = ref.Get()) {
            // After a pick this runs while PerkChanged is still being raised, by way of
            // OnPerkChanged and Hide, so the set destroyed here may be the one raising the event.
            set->PerkChanged.Unsubscribe(this, &ConfigurationScreen::OnPerkChanged);
            Platform::Destroy(set->gameObject());
        }
    }
    setPerksContainers.clear();
}

} // namespace Vorad::UI
