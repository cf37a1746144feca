#pragma once

#include <vector>

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

// Shows one group of graphics while the button is interactable and another while it is not.
class ButtonUIMultiStateSwitcher : public Platform::Component {
public:
    // For objects built in code: set before the object is activated.
    void SetTargets(ButtonUI* targetButton, std::vector<Platform::Ref<Platform::GameObject>> active,
                    std::vector<Platform::Ref<Platform::GameObject>> inactive);

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;

private:
    void Apply(bool isInteractable);

    Platform::Ref<ButtonUI> button;
    std::vector<Platform::Ref<Platform::GameObject>> activeStates;
    std::vector<Platform::Ref<Platform::GameObject>> inactiveStates;
};

} // namespace Vorad::UI
