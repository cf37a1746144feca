#include "InputManager.h"

#include "Platform/Input.h"
#include "Platform/TypeRegistry.h"
#include "UpdateSystem.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(InputManager);

void InputManager::Awake() { instance = this; }

void InputManager::Start() {
    started = true;
    Register();
}

// Before the first frame Start registers; after a disable, enabling again resumes ticking.
void InputManager::OnEnable() {
    if (started) Register();
}

void InputManager::OnDisable() {
    // Only a registration is undone: a stray removal would cancel a later add
    // applied in the same tick.
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

void InputManager::Register() {
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

void InputManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InputManager::UpdateObject(UpdateLayer, float) {
    if (Platform::Input::PrimaryPressedThisFrame()) OnClick.Raise();
}

} // namespace Vorad
