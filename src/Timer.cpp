/*
 * Adds up frame time until an interval is reached, then calls a function and leaves the update
 * loop. Registering also puts the timer in a shared set of strong references, so a running timer
 * survives when its creator drops it.
 */
#include "Timer.h"

#include <set>

#include "Platform/ProcessStatics.h"
#include "UpdateSystem.h"

namespace Vorad {

namespace {
// Strong references of running timers; cleared with the process statics.
std::set<std::shared_ptr<Timer>>& Running() {
    static std::set<std::shared_ptr<Timer>> running;
    static const bool reset = [] {
        Platform::ProcessStatics::OnReset([] {
            // Moved out first, so the timers are destroyed when the set is already empty.
            auto all = std::move(Running());
            Running().clear();
        });
        return true;
    }();
    (void)reset;
    return running;
}
} // namespace

Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::Create(float duration, std::function<void()> onTimerEnd) {
    auto t = std::make_shared<Timer>(duration);
    t->onEnd = std::move(onTimerEnd);
    t->timer = 0;
    t->Register();
    return t;
}

void Timer::Start() {
    timer = 0;
    Register();
}

void Timer::Stop() { Unregister(); }

void Timer::Register() {
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    running = true;
    // The lock is empty for a timer that no shared_ptr owns, so its owner must keep it alive.
    if (auto self = weak_from_this().lock()) Running().insert(self);
}

void Timer::Unregister() {
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    running = false;
    // Dropped by everyone else, the timer dies here and leaves the loop at once.
    if (auto self = weak_from_this().lock()) Running().erase(self);
}

void Timer::UpdateObject(UpdateLayer, float deltaTime) {
    timer += deltaTime;
    if (interval <= timer) {
        // Keeps the timer alive to the end of this call, even if onEnd stops it and drops the last
        // other reference.
        auto keep = weak_from_this().lock();
        if (onEnd) onEnd();
        Unregister();
    }
}

} // namespace Vorad
