/*
 * Runs the life of a rune: Init stores the actor, SetTimeOut starts a timer that shares ownership
 * of the rune, and the timer's end leads to Stop, which fades the visual and raises Ended. Derived
 * kinds call the base Init first, since visuals need the actor.
 */
#include "Runes/Rune.h"

#include "Actors/Actor.h"
#include "Extensions.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Timer.h"

namespace Vorad::Runes {

namespace {
constexpr float VisualizationDuration = 0.75f;
}

Rune::~Rune() {
    if (auto t = timer.lock()) t->Stop();
    // An effect dropped before it stopped takes its visual with it rather
    // than leaving it on the actor for good.
    FadeVisualization();
}

void Rune::Init(Actors::Actor* value) { actor = value; }

Actors::Actor* Rune::Actor() const { return actor.Get(); }

::Vorad::Timer* Rune::Timer() const { return timer.lock().get(); }

bool Rune::BeginStop() {
    if (stopped) return false;
    stopped = true;
    return true;
}

// Two flags are needed: EvasionRune calls BeginStop itself before coming here, so stopped is
// already true then, and only baseStopped tells whether this part has run.
void Rune::Stop() {
    BeginStop();
    if (baseStopped) return;
    baseStopped = true;
    // Stopping the timer drops its share of us; this one lasts the call.
    std::shared_ptr<Rune> keep = weak_from_this().lock();
    if (auto t = timer.lock()) {
        // Cleared first, so Timer() gives none to whatever the stop sets off.
        timer.reset();
        t->Stop();
    }
    FadeVisualization();
    Ended.Raise();
}

void Rune::FadeVisualization() {
    Platform::GameObject* v = visualizationObject.Get();
    visualizationObject = nullptr;
    if (!v) return;
    // The callback looks the object up again, as it may be gone before the shrink ends.
    Platform::Ref<Platform::GameObject> effect(v);
    // A grow still running would fight the shrink over the scale.
    Platform::Tweens::Kill(v->transform());
    Extensions::ScaleDisappear(v->transform(), VisualizationDuration, false, [effect] {
        if (auto* e = effect.Get()) Platform::Destroy(e);
    });
}

void Rune::SetTimeOut(float duration) {
    if (auto t = timer.lock()) t->Stop();
    timer.reset();
    // A stopped rune must not get a new timer, which would hold it alive again.
    if (stopped) return;
    // Needs a rune already held by a shared pointer; otherwise shared_from_this throws.
    std::shared_ptr<Rune> self = shared_from_this();
    auto created = ::Vorad::Timer::Create(duration, [self] { self->OnTimerEnd(); });
    timer = created;
}

void Rune::OnTimerEnd() {
    // This timer has just run out, so it is forgotten before Stop could try to stop it.
    timer.reset();
    Stop();
}

Platform::GameObject* Rune::CreateVisualization(const VFX& effect) {
    Actors::Actor* a = Actor();
    if (!a || stopped || a->IsGone()) return nullptr;
    Platform::GameObject* object = effect.Create(a->transform());
    if (!object) return nullptr;
    const auto* general = Global::GeneralParameters();
    const float ratio = general ? general->targetVisualizationRatio : 1.0f;
    // A radius of 2 with a ratio of 1.5 gives a scale of 3; without general parameters the ratio
    // is 1.
    object->transform()->SetLocalScale(glm::vec3(a->Radius() * ratio));
    return object;
}

void Rune::SetVisualization(const VFX& effect) {
    Platform::GameObject* object = CreateVisualization(effect);
    if (!object) return;
    // Replaced only once the new visual exists, so a failed creation keeps the old one.
    if (auto* old = visualizationObject.Get()) Platform::Destroy(old);
    visualizationObject = object;
    Extensions::ScaleAppear(object->transform(), VisualizationDuration, {}, Platform::Ease::OutBounce, 0);
}

void Rune::PlayVisualizationOnce(const VFX& effect) {
    Platform::GameObject* object = CreateVisualization(effect);
    if (!object) return;
    // The callbacks hold the visual and not the rune, so the animation plays on after the rune is
    // dropped.
    Platform::Ref<Platform::GameObject> shown(object);
    Extensions::ScaleAppear(
        object->transform(), VisualizationDuration,
        [shown] {
            Platform::GameObject* v = shown.Get();
            if (!v) return;
            Extensions::ScaleDisappear(v->transform(), VisualizationDuration, false, [shown] {
                if (auto* e = shown.Get()) Platform::Destroy(e);
            });
        },
        Platform::Ease::OutBounce, 0);
}

} // namespace Vorad::Runes
