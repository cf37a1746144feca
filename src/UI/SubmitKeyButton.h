#pragma once

#include "IUpdatable.h"
#include "Platform/Component.h"

namespace Vorad::UI {

class ButtonUI;

// Enter (or a gamepad's A) clicks this button while its screen is the topmost one
// and nobody is typing: the keyboard's and the pad's way to the screen's main
// action (start, continue, take the rewards). One per screen.
class SubmitKeyButton : public Platform::Component, public IUpdatable {
public:
    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    // Whether Enter would click the button now.
    bool IsArmed() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();

    bool started = false;
    bool registered = false;
};

} // namespace Vorad::UI
