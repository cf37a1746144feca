/*
 * Finds the slot for a skill's button by its enum value and passes a block on to the buttons the
 * slots hold.
 */
#include "UI/GameplayButtonsController.h"

#include "Platform/TypeRegistry.h"
#include "UI/GameplayButton.h"
#include "UI/GameplayButtonSlot.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(GameplayButtonsController);

void GameplayButtonsController::Serialize(Platform::FieldReader& r) { r.Optional("slots", slots); }

GameplayButton* GameplayButtonsController::RegisterButton(const Platform::AssetPath& buttonTemplate,
                                                          EGameplayButtonSlot slot, std::function<void()> onClick) {
    for (const auto& ref : slots) {
        GameplayButtonSlot* s = ref.Get();
        // The first match ends the search even if its spawn fails, so the callback is moved at
        // most once.
        if (s && s->Slot() == slot) return s->SpawnButton(buttonTemplate, std::move(onClick));
    }
    return nullptr;
}

// Reaches only buttons already spawned; one registered later starts unblocked.
void GameplayButtonsController::SetButtonsEnabled(bool value) {
    for (const auto& ref : slots)
        if (GameplayButtonSlot* s = ref.Get())
            if (GameplayButton* b = s->SpawnedButton()) b->SetBlockState(!value);
}

} // namespace Vorad::UI
