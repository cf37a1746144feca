/*
 * Forwards a component's requests to the lifecycle, the routine scheduler and the engine, and
 * fills the table behind ComponentCast. The scheduler and engine are looked up on every call, and
 * without one the request does nothing.
 */
#include "Platform/Component.h"

#include "Platform/Engine.h"
#include "Platform/Lifecycle.h"
#include "Platform/Log.h"
#include "Platform/RoutineScheduler.h"
#include "Platform/Transform.h"

namespace Platform {

Component::~Component() = default;

void Component::SetEnabled(bool value) { Lifecycle::SetComponentEnabled(this, value); }

RoutineHandle Component::StartRoutine(Routine routine) {
    RoutineScheduler* sched = RoutineScheduler::Current();
    if (!sched) return {};
    if (!enableCalled_ || destroying_) {
        Log::Warning("routine not started: host on '", owner_ ? owner_->Name() : std::string("?"), "' is inactive");
        return {};
    }
    return sched->Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (auto* sched = RoutineScheduler::Current()) sched->Stop(handle);
}

void Component::StopAllRoutines() {
    if (auto* sched = RoutineScheduler::Current()) sched->StopAll(this);
}

void Component::Serialize(FieldReader&) {}

void detail::CastTable::Insert(const Entry& entry) {
    if (Find(entry.type)) return;
    // Kept at most half full, so a probe meets an empty slot soon.
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<Entry> old = std::move(slots_);
        // Sizes start at 16 and double, staying powers of two as the masks here and in Find
        // require. The ninth type makes 18 > 16 and grows the table to 32.
        slots_.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        used_ = 0;
        // Slots depend on the mask, so old entries are inserted afresh rather than copied across.
        for (const Entry& e : old)
            if (e.type) Insert(e);
    }
    const size_t mask = slots_.size() - 1;
    // On a collision the next slot is tried, wrapping at the end; Find walks the same path.
    size_t i = Slot(entry.type) & mask;
    while (slots_[i].type) i = (i + 1) & mask;
    slots_[i] = entry;
    ++used_;
}

void Component::OnFramePhase(FramePhase, float) {}

void Component::EnablePhase(FramePhase phase) {
    if (Engine* e = Engine::Current()) e->AddPhaseListener(phase, this);
}

void Component::DisablePhase(FramePhase phase) {
    if (Engine* e = Engine::Current()) e->RemovePhaseListener(phase, this);
}

} // namespace Platform
