/*
 * Creates a skill button from a template as a child of the slot, hooks up the caller's callback
 * and remembers the result. Every failure is logged and returns null, leaving the remembered
 * button as it was.
 */
#include "UI/GameplayButtonSlot.h"

#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Template.h"
#include "Platform/TypeRegistry.h"
#include "UI/GameplayButton.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(GameplayButtonSlot);

void GameplayButtonSlot::Serialize(Platform::FieldReader& r) { r("slot", slot); }

GameplayButton* GameplayButtonSlot::SpawnButton(const Platform::AssetPath& buttonTemplate,
                                                std::function<void()> onClick) {
    if (buttonTemplate.Empty()) {
        Platform::Log::Error("No gameplay button template given for slot ", gameObject()->Name());
        return nullptr;
    }
    Platform::GameObject* object = Platform::Instantiate(buttonTemplate.path, transform());
    auto* spawned = object ? object->GetComponent<GameplayButton>() : nullptr;
    if (!spawned) {
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("'", buttonTemplate.path, "' has no gameplay button");
        return nullptr;
    }
    // An empty function is not subscribed, since calling it would throw. The button itself is the
    // subscriber, so the hook is tied to it rather than to the slot.
    if (onClick) spawned->Click.Subscribe(spawned, [cb = std::move(onClick)] { cb(); });
    spawnedButton = spawned;
    return spawned;
}

} // namespace Vorad::UI
