/*
 * Keeps a checked flag that flips on a button's click and shows it through two optional marks. A
 * click goes through SetValue and then raises ValueChanged, while code that calls SetValue
 * directly raises nothing. Awake hides the checked mark whatever the flag holds, so a value is to
 * be set after it.
 */
#include "UI/Checkbox.h"

#include "Platform/FieldReader.h"
#include "Platform/Log.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(Checkbox);

void Checkbox::Serialize(Platform::FieldReader& r) {
    r("button", button).Optional("activeCheckObject", activeCheckObject);
    r.Optional("inactiveCheckObject", inactiveCheckObject);
}

void Checkbox::SetTargets(ButtonUI* targetButton, Platform::GameObject* checkedMark,
                          Platform::GameObject* uncheckedMark) {
    button = Platform::Ref<ButtonUI>(targetButton);
    activeCheckObject = Platform::Ref<Platform::GameObject>(checkedMark);
    inactiveCheckObject = Platform::Ref<Platform::GameObject>(uncheckedMark);
}

void Checkbox::Awake() {
    if (ButtonUI* b = button.Get())
        b->Clicked.Subscribe(this, &Checkbox::OnClicked);
    else
        Platform::Log::Warning("Checkbox on '", gameObject()->Name(), "' has no button");
    // The unchecked mark keeps its template state until a value is set.
    if (Platform::GameObject* o = activeCheckObject.Get()) o->SetActive(false);
}

void Checkbox::SetValue(bool value) {
    isChecked = value;
    if (Platform::GameObject* o = activeCheckObject.Get()) o->SetActive(value);
    if (Platform::GameObject* o = inactiveCheckObject.Get()) o->SetActive(!value);
}

void Checkbox::OnClicked() {
    SetValue(!isChecked);
    // Raised after the flag and marks have changed, so a listener that reads Value() gets the new
    // state.
    ValueChanged.Raise(isChecked);
}

} // namespace Vorad::UI
