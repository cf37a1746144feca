#include "Buffs/Buff.h"

#include <glm/glm.hpp>

#include "Actors/Actor.h"
#include "Extensions.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Timer.h"

namespace Vorad::Buffs {

namespace {
constexpr float VisualizationDuration = 0.75f;
}

Buff::~Buff() {
    if (timer) timer->Stop();
    // A buff dropped without being stopped must not leave its effect behind.
    if (auto* v = visualization.Get()) Platform::Destroy(v);
}

void Buff::Init(Actors::Actor* value) {
    actor = value;
    started = true;
}

Actors::Actor* Buff::Actor() const { return actor.Get(); }

bool Buff::BeginStop() {
    if (stopped) return false;
    stopped = true;
    return true;
}

void Buff::Stop() {
    // Kinds without an effect of their own come here first; the rest already
    // passed BeginStop, so only the base part needs its own guard.
    BeginStop();
    if (baseStopped) return;
    baseStopped = true;
    // The actor drops its share in an Ended listener; this one keeps us alive.
    std::shared_ptr<Buff> keep = weak_from_this().lock();
    if (timer) {
        std::shared_ptr<Timer> t = std::move(timer);
        t->Stop();
    }
    if (auto* v = visualization.Get()) {
        Platform::Ref<Platform::GameObject> effect(v);
        visualization = nullptr;
        Extensions::ScaleDisappear(v->transform(), VisualizationDuration, false, [effect] {
            if (auto* e = effect.Get()) Platform::Destroy(e);
        });
    }
    Ended.Raise();
}

void Buff::SetTimeOut(float duration) {
    if (timer) timer->Stop();
    timer = nullptr;
    if (stopped) return;
    std::weak_ptr<Buff> weak = weak_from_this();
    timer = Timer::Create(duration, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->timer = nullptr;
        self->Stop();
    });
}

void Buff::SetVisualization(const VFX& vfx) {
    Actors::Actor* a = Actor();
    if (!a || stopped || a->IsGone()) return;
    Platform::GameObject* effect = vfx.Create(a->transform());
    if (!effect) return;
    if (auto* old = visualization.Get()) Platform::Destroy(old);
    visualization = effect;
    const auto* general = Global::GeneralParameters();
    const float ratio = general ? general->targetVisualizationRatio : 1.0f;
    effect->transform()->SetLocalScale(glm::vec3(a->Radius() * ratio));
    Extensions::ScaleAppear(effect->transform(), VisualizationDuration, {}, Platform::Ease::OutBounce, 0);
}

} // namespace Vorad::Buffs
