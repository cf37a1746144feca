/*
 * Makes the most recently awakened controller the shared instance and reads its settings straight
 * into the stage.
 */
#include "LobbyController.h"

#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(LobbyController);

void LobbyController::Serialize(Platform::FieldReader& r) { stage.Serialize(r); }

void LobbyController::Awake() { instance = this; }

void LobbyController::OnDestroy() {
    // A newer controller may already hold the slot, and its registration must survive this one's
    // destruction.
    if (instance == this) instance = nullptr;
}

} // namespace Vorad
