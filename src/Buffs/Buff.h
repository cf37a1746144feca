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

namespace Vorad::Buffs {

// A temporary or lasting change to one actor. Applied by Init (through
// Actor::AddBuff) and undone exactly once by Stop, so buffs of one kind stack
// additively and may end in any order. Held by shared pointer: the actor keeps
// one share while the buff is active; sources that keep a buff hold another.
class Buff : public std::enable_shared_from_this<Buff> {
public:
    virtual ~Buff();

    Platform::Event<> Ended;

    // Called by Actor::AddBuff only.
    virtual void Init(Actors::Actor* actor);
    // Ends the buff: undoes its effect and raises Ended. A second call does nothing.
    virtual void Stop();

    // Ends the buff after duration seconds; replaces an earlier timeout.
    void SetTimeOut(float duration);
    // Shows an effect on the actor for the buff's lifetime; call after AddBuff.
    void SetVisualization(const VFX& vfx);

    bool IsStopped() const { return stopped; }
    bool IsStarted() const { return started; }

protected:
    Actors::Actor* Actor() const;
    // True once when Stop first runs; kinds undo their effect only then.
    bool BeginStop();

    Platform::Ref<Actors::Actor> actor;
    std::shared_ptr<Timer> timer;
    Platform::Ref<Platform::GameObject> visualization;

private:
    bool started = false;
    bool stopped = false;
    bool baseStopped = false;
};

} // namespace Vorad::Buffs
