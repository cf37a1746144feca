/*
 * Waits in a routine and then destroys the object; the countdown begins when Start runs, not when
 * Attach is called.
 */
#include "Platform/TimedDestroy.h"

#include "Platform/GameObject.h"

namespace Platform {

void TimedDestroy::Attach(GameObject* object, float seconds) {
    if (!object) return;
    if (auto* t = object->AddComponent<TimedDestroy>()) t->seconds = seconds;
}

void TimedDestroy::Start() { StartRoutine(Countdown()); }

Routine TimedDestroy::Countdown() {
    co_await WaitForSeconds{seconds};
    Destroy(gameObject());
}

} // namespace Platform
