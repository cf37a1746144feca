#pragma once

#include "IUpdatable.h"
#include "Platform/Component.h"

namespace Vorad::UI {

class PopupBase;
class ScreenBase;

// Escape (or a gamepad's B) closes the topmost pop-up the way its first close
// button would: click sound and all. Other screens keep the key for themselves
// (the battle screen pauses with it), and a text field being edited takes it first.
class PopupEscapeCloser : public Platform::Component, public IUpdatable {
public:
    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    // The pop-up Escape would close now, or none.
    static PopupBase* Target();
    // The open screen drawn over all others (the last active one), or none.
    static ScreenBase* TopScreen();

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
