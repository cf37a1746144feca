/*
 * Sets two lists of objects active or inactive from one flag of a button. Awake applies the
 * button's current state and then listens to StateChanged, so Apply serves both. The button and
 * the lists must be in place before Awake, which gives up with a warning when there is no button.
 */
#include "UI/ButtonUIMultiStateSwitcher.h"

#include <utility>

#include "Platform/FieldReader.h"
#include "Platform/Log.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ButtonUIMultiStateSwitcher);

void ButtonUIMultiStateSwitcher::Serialize(Platform::FieldReader& r) {
    r("button", button).Optional("activeStates", activeStates).Optional("inactiveStates", inactiveStates);
}

void ButtonUIMultiStateSwitcher::SetTargets(ButtonUI* targetButton,
                                            std::vector<Platform::Ref<Platform::GameObject>> active,
                                            std::vector<Platform::Ref<Platform::GameObject>> inactive) {
    button = Platform::Ref<ButtonUI>(targetButton);
    activeStates = std::move(active);
    inactiveStates = std::move(inactive);
}

void ButtonUIMultiStateSwitcher::Awake() {
    ButtonUI* b = button.Get();
    if (!b) {
        Platform::Log::Warning("ButtonUIMultiStateSwitcher on '", gameObject()->Name(), "' has no button");
        return;
    }
    // Applied by hand first, so the objects match the button before any event arrives.
    Apply(b->Interactable());
    b->StateChanged.Subscribe(this, &ButtonUIMultiStateSwitcher::Apply);
}

void ButtonUIMultiStateSwitcher::Apply(bool isInteractable) {
    for (const auto& ref : activeStates)
        if (Platform::GameObject* o = ref.Get()) o->SetActive(isInteractable);
    // An object in both lists follows this loop, since it runs last.
    for (const auto& ref : inactiveStates)
        if (Platform::GameObject* o = ref.Get()) o->SetActive(!isInteractable);
}

} // namespace Vorad::UI
