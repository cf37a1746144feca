#include "UI/ScreenBase.h"

#include "EventBus.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"

namespace Vorad::UI {

void ScreenBase::Serialize(Platform::FieldReader& r) {
    r.Optional("showDuration", showDuration).Optional("hideDuration", hideDuration);
    if (showDuration < 0 || hideDuration < 0) r.Fail("transition durations cannot be negative");
}

void ScreenBase::Awake() {
    takesTouches = true;
    OnCreated();
}

void ScreenBase::Show(std::shared_ptr<ScreenParameters>) {
    StopRoutine(transition);
    transition = StartRoutine(Transition(true));
    EventBus::ScreenShow.Raise(this);
}

void ScreenBase::Hide() {
    takesTouches = false;
    isHiding = true;
    StopRoutine(transition);
    transition = StartRoutine(Transition(false));
    EventBus::ScreenHide.Raise(this);
}

Platform::Routine ScreenBase::Transition(bool showing) {
    co_await Platform::WaitForSecondsRealtime{showing ? showDuration : hideDuration};
    transition = {};
    if (showing)
        OnScreenShown();
    else
        OnScreenHidden();
}

void ScreenBase::OnScreenShown() {
    isShown = true;
    OnShown.Raise();
    EventBus::ScreenShown.Raise(this);
}

void ScreenBase::OnScreenHidden() {
    OnHidden.Raise();
    Platform::Destroy(gameObject());
    EventBus::ScreenHidden.Raise(this);
}

} // namespace Vorad::UI
