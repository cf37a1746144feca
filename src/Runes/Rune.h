#pragma once

#include <memory>

#include "Platform/Event.h"
#include "Platform/Object.h"
#include "VFX.h"

namespace Platform {
class GameObject;
}

namespace Vorad {
class Timer;
namespace Actors {
class Actor;
}
} // namespace Vorad

namespace Vorad::Runes {

// What a rune does to one actor, made fresh per receiver. Held by shared
// pointer: a running timeout keeps its effect alive until the effect stops, so
// nobody has to keep a list of effects; whoever shows one holds a share.
class Rune : public std::enable_shared_from_this<Rune> {
public:
    virtual ~Rune();

    Platform::Event<> Ended;

    virtual void Init(Actors::Actor* actor);
    // Ends the effect and raises Ended; a second call does nothing.
    virtual void Stop();

    // Stops after duration seconds of game time; replaces an earlier timeout.
    void SetTimeOut(float duration);
    // Shows an effect on the actor, scaled to the actor's size.
    void SetVisualization(const VFX& effect);
    void OnTimerEnd();

    // The running timeout; none for effects without duration or once ended.
    ::Vorad::Timer* Timer() const;
    Actors::Actor* Actor() const;
    bool IsStopped() const { return stopped; }

protected:
    Rune() = default;
    // True once, on the first Stop; kinds undo their effect only then.
    bool BeginStop();
    // For effects without a running phase: the visual grows, shrinks and goes
    // by itself, so it neither stays on the actor for good nor vanishes before
    // it was seen when the effect is dropped.
    void PlayVisualizationOnce(const VFX& effect);

    Platform::Ref<Actors::Actor> actor;
    // The timer owns this effect while it runs (its callback holds a share),
    // so the effect only looks at it.
    std::weak_ptr<::Vorad::Timer> timer;
    Platform::Ref<Platform::GameObject> visualizationObject;

private:
    Platform::GameObject* CreateVisualization(const VFX& effect);
    void FadeVisualization();

    bool stopped = false;
    bool baseStopped = false;
};

} // namespace Vorad::Runes
