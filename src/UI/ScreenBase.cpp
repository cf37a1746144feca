/*
 * Drives a screen from creation to destruction. Show and Hide each replace the running transition
 * with a fade and a routine that waits for the same duration. The end of the routine, not of the
 * fade, marks the screen as shown or destroys it, so a screen without a CanvasGroup goes through
 * the same states.
 */
#include "UI/ScreenBase.h"

#include "EventBus.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"

namespace Vorad::UI {

void ScreenBase::Serialize(Platform::FieldReader& r) {
    r.Optional("showDuration", showDuration).Optional("hideDuration", hideDuration);
    if (showDuration < 0 || hideDuration < 0) r.Fail("transition durations cannot be negative");
}

void ScreenBase::Awake() {
    // Input is on before OnCreated runs, so an override can still switch it off.
    SetEnabled(true);
    OnCreated();
}

void ScreenBase::SetEnabled(bool value) {
    takesTouches = value;
    if (auto* group = GetComponent<Platform::UI::CanvasGroup>()) {
        group->SetInteractable(value);
        group->SetBlocksRaycasts(value);
    }
}

namespace {
// The look of a transition: the screen's input group fades in or out over it.
Platform::TweenHandle Fade(ScreenBase* screen, bool showing, float duration) {
    auto* group = screen->GetComponent<Platform::UI::CanvasGroup>();
    if (!group) return {};
    // Hiding starts from the current alpha: a screen caught at 0.6 while appearing fades from 0.6
    // to 0 without a jump.
    const float from = showing ? 0.0f : group->Alpha();
    const float to = showing ? 1.0f : 0.0f;
    group->SetAlpha(from);
    return Platform::Tweens::Value(group, from, to, duration, [group](float a) { group->SetAlpha(a); })
        .SetEase(showing ? Platform::Ease::OutQuad : Platform::Ease::InQuad)
        .SetUpdate(true);
}
} // namespace

void ScreenBase::Show(std::shared_ptr<ScreenParameters>) {
    // A routine left running would finish the earlier transition in the middle of this one.
    StopRoutine(transition);
    state = "Show";
    fade.Kill();
    fade = Fade(this, true, showDuration);
    transition = StartRoutine(Transition(true));
    EventBus::ScreenShow.Raise(this);
}

void ScreenBase::Hide() {
    SetEnabled(false);
    isHiding = true;
    StopRoutine(transition);
    state = "Hide";
    fade.Kill();
    fade = Fade(this, false, hideDuration);
    transition = StartRoutine(Transition(false));
    EventBus::ScreenHide.Raise(this);
}

Platform::Routine ScreenBase::Transition(bool showing) {
    co_await Platform::WaitForSecondsRealtime{showing ? showDuration : hideDuration};
    // Cleared before the callbacks, so a Show or Hide called from one of them does not stop the
    // routine it is running in.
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
