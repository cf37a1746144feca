#pragma once

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

// Two-state toggle over a button, showing a checked or an unchecked mark.
class Checkbox : public Platform::Component {
public:
    Platform::Event<bool> ValueChanged;

    // Sets the state and the marks without raising ValueChanged.
    void SetValue(bool value);
    bool Value() const { return isChecked; }

    // For objects built in code: set before the object is activated.
    void SetTargets(ButtonUI* targetButton, Platform::GameObject* checkedMark, Platform::GameObject* uncheckedMark);

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;

private:
    void OnClicked();

    Platform::Ref<ButtonUI> button;
    Platform::Ref<Platform::GameObject> activeCheckObject;
    Platform::Ref<Platform::GameObject> inactiveCheckObject;
    bool isChecked = false;
};

} // namespace Vorad::UI
