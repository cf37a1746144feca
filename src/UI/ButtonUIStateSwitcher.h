#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

// Shows one graphic while the button is interactable and another while it is not.
class ButtonUIStateSwitcher : public Platform::Component {
public:
    // For objects built in code: set before the object is activated.
    void SetTargets(ButtonUI* targetButton, Platform::GameObject* active, Platform::GameObject* inactive);

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;

private:
    void Apply(bool isInteractable);

    Platform::Ref<ButtonUI> button;
    Platform::Ref<Platform::GameObject> activeState;
    Platform::Ref<Platform::GameObject> inactiveState;
};

} // namespace Vorad::UI
