/*
 * Keeps two objects in opposite active states, following whether a button is interactable.
 * Serialize or SetTargets supplies the references, Awake applies the current state, and later
 * StateChanged events go straight to Apply. Without a button Awake subscribes to nothing, and both
 * objects keep the state they had.
 */
#include "UI/ButtonUIStateSwitcher.h"

#include "Platform/FieldReader.h"
#include "Platform/Log.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ButtonUIStateSwitcher);

void ButtonUIStateSwitcher::Serialize(Platform::FieldReader& r) {
    r("button", button).Optional("activeState", activeState).Optional("inactiveState", inactiveState);
}

void ButtonUIStateSwitcher::SetTargets(ButtonUI* targetButton, Platform::GameObject* active,
                                       Platform::GameObject* inactive) {
    button = Platform::Ref<ButtonUI>(targetButton);
    activeState = Platform::Ref<Platform::GameObject>(active);
    inactiveState = Platform::Ref<Platform::GameObject>(inactive);
}

void ButtonUIStateSwitcher::Awake() {
    ButtonUI* b = button.Get();
    if (!b) {
        Platform::Log::Warning("ButtonUIStateSwitcher on '", gameObject()->Name(), "' has no button");
        return;
    }
    Apply(b->Interactable());
    b->StateChanged.Subscribe(this, &ButtonUIStateSwitcher::Apply);
}

void ButtonUIStateSwitcher::Apply(bool isInteractable) {
    // Either object may be missing; the other is still switched.
    if (Platform::GameObject* o = activeState.Get()) o->SetActive(isInteractable);
    if (Platform::GameObject* o = inactiveState.Get()) o->SetActive(!isInteractable);
}

} // namespace Vorad::UI
