#pragma once

#include <memory>
#include <string>

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Tween/TweenHandle.h"
#include "UI/ScreenParameters.h"

namespace Vorad::UI {

// Base of every screen: created from its template, animated in by its "Show"
// transition and out by its "Hide" transition, destroyed when hidden.
class ScreenBase : public Platform::Component {
public:
    Platform::Event<> OnShown;
    Platform::Event<> OnHidden;

    bool IsShown() const { return isShown; }
    bool IsHiding() const { return isHiding; }
    // Whether the screen takes touches, without hiding it.
    bool TakesTouches() const { return takesTouches; }

    virtual void Show(std::shared_ptr<ScreenParameters> parameters);
    virtual void Hide();
    void SetEnabled(bool value);

    void Serialize(Platform::FieldReader& r) override;

    // The transition playing or last played: "Show" or "Hide" (empty before Show).
    const std::string& State() const { return state; }
    float ShowDuration() const { return showDuration; }
    float HideDuration() const { return hideDuration; }

protected:
    void Awake() override;
    virtual void OnCreated() {}
    virtual void OnScreenShown();
    virtual void OnScreenHidden();

private:
    Platform::Routine Transition(bool showing);

    // Lengths of the "Show" and "Hide" transitions, in unscaled seconds: screens
    // animate while the game is paused.
    float showDuration = 0.25f;
    float hideDuration = 0.25f;
    bool isShown = false;
    bool isHiding = false;
    bool takesTouches = false;
    Platform::RoutineHandle transition;
    Platform::TweenHandle fade;
    std::string state;
};

} // namespace Vorad::UI
