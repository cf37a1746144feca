/*
 * Turns the press and release events of a button into clicks. A press restarts a timed routine
 * that clicks on its own, and a release stops it; isClickPerformed, written by both sides, tells
 * the release whether a click is still owed. Awake makes the subscriptions, so the button must be
 * set before it runs.
 */
#include "UI/ButtonUIHoldable.h"

#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/Log.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ButtonUIHoldable);

namespace {
// Zero would repeat every frame, which no screen wants; negative or NaN is a mistake.
bool ValidDelay(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }
bool ValidInterval(float seconds) { return std::isfinite(seconds) && seconds > 0.0f; }
} // namespace

void ButtonUIHoldable::Serialize(Platform::FieldReader& r) {
    r("button", button);
    r.Optional("firstDelay", firstDelay).Optional("secondDelay", secondDelay).Optional("interval", interval);
    if (!ValidDelay(firstDelay) || !ValidDelay(secondDelay)) r.Fail("delays must be zero or more seconds");
    if (!ValidInterval(interval)) r.Fail("interval must be more than zero seconds");
}

void ButtonUIHoldable::SetDelays(float first, float second, float repeatInterval) {
    if (!ValidDelay(first) || !ValidDelay(second) || !ValidInterval(repeatInterval)) {
        Platform::Log::Warning("ButtonUIHoldable: delays ", first, ", ", second, ", ", repeatInterval,
                               " refused; keeping ", firstDelay, ", ", secondDelay, ", ", interval);
        return;
    }
    firstDelay = first;
    secondDelay = second;
    interval = repeatInterval;
}

void ButtonUIHoldable::Awake() {
    ButtonUI* b = button.Get();
    if (!b) {
        Platform::Log::Warning("ButtonUIHoldable on '", gameObject()->Name(), "' has no button");
        return;
    }
    b->SetHoldableState();
    b->Pressed.Subscribe(this, &ButtonUIHoldable::OnPressed);
    b->Unpressed.Subscribe(this, &ButtonUIHoldable::OnUnpressed);
}

void ButtonUIHoldable::OnPressed() {
    isClickPerformed = false;
    StopRoutine(clickCoroutine);
    clickCoroutine = StartRoutine(ClickRoutine());
}

void ButtonUIHoldable::OnUnpressed() {
    StopRoutine(clickCoroutine);
    clickCoroutine = {};
    // With the default first delay of 0.5 s, a release after 0.2 s still clicks below, while one
    // after 0.6 s returns here.
    if (isClickPerformed) return;
    isClickPerformed = true;
    Click();
}

void ButtonUIHoldable::Click() {
    if (ButtonUI* b = button.Get()) b->PerformClick();
}

// Held with the defaults, it clicks about 0.5, 0.8, 0.9 and 1.0 s after the press, and so on. The
// loop has no exit of its own: OnUnpressed or a new press stops it.
Platform::Routine ButtonUIHoldable::ClickRoutine() {
    co_await Platform::WaitForSeconds{firstDelay};
    // Set before the click, so a release that arrives during it adds no second one.
    isClickPerformed = true;
    Click();
    co_await Platform::WaitForSeconds{secondDelay};
    Click();
    for (;;) {
        co_await Platform::WaitForSeconds{interval};
        Click();
    }
}

} // namespace Vorad::UI
