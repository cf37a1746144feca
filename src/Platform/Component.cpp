#include "Platform/Component.h"

#include "Platform/Engine.h"
#include "Platform/Lifecycle.h"
#include "Platform/Log.h"
#include "Platform/RoutineScheduler.h"
#include "Platform/Transform.h"

namespace Platform {

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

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

void Component::OnFramePhase(FramePhase, float) {}

void Component::EnablePhase(FramePhase phase) {
    if (Engine* e = Engine::Current()) e->AddPhaseListener(phase, this);
}

void Component::DisablePhase(FramePhase phase) {
    if (Engine* e = Engine::Current()) e->RemovePhaseListener(phase, this);
}

} // namespace Platform
