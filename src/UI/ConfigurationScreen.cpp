#include "UI/ConfigurationScreen.h"

#include "Configuration/PlayerConfiguration.h"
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
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    ShowPerks();
    if (!registered) {
        registered = true;
        UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    }
}

void ConfigurationScreen::Hide() {
    ScreenBase::Hide();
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
    // The set the player is at is the first one still without a pick.
    const auto& sets = configuration->SetList();
    size_t next = 0;
    while (next < sets.size() && sets[next].SelectedPerk() != 0) ++next;
    if (next >= sets.size()) return;
    displayedNumber = static_cast<int>(next);
    Platform::Transform* parent = perksContainer ? perksContainer->transform() : transform();
    Platform::GameObject* object = Platform::Instantiate(setPerksContainerPrefab.path, parent);
    auto* set = object ? object->GetComponent<SetPerksContainer>() : nullptr;
    if (!set) {
        if (object) Platform::Destroy(object);
        Platform::Log::Warning("perk set template '", setPerksContainerPrefab.path, "' has no SetPerksContainer");
        return;
    }
    set->CreatePerkButton(configuration->SetAt(next), static_cast<int>(sets[next].PerkList().size()));
    set->PerkChanged.Subscribe(this, &ConfigurationScreen::OnPerkChanged);
    setPerksContainers.emplace_back(set);
}

void ConfigurationScreen::OnPerkChanged() { Hide(); }

void ConfigurationScreen::ClearPerks() {
    for (auto& ref : setPerksContainers) {
        if (auto* set = ref.Get()) {
            set->PerkChanged.Unsubscribe(this, &ConfigurationScreen::OnPerkChanged);
            Platform::Destroy(set->gameObject());
        }
    }
    setPerksContainers.clear();
}

} // namespace Vorad::UI
