#pragma once

#include <functional>

#include "Platform/Component.h"
#include "Platform/Tween/TweenHandle.h"

namespace Vorad {

// Host of routines that must outlive whoever started them (scene loads,
// damage-over-time, revive countdowns). Lives in the base scene.
class CoroutinesHolder : public Platform::Component {
public:
    static CoroutinesHolder* Instance() { return instance; }
    static void SetInstance(CoroutinesHolder* value) { instance = value; }

    // Waits seconds of game time (stops while the time scale is 0).
    Platform::RoutineHandle InvokeAfterDelay(float delay, std::function<void()> callback);
    Platform::RoutineHandle InvokeAfterEndOfFrame(std::function<void()> callback);
    Platform::RoutineHandle InvokeOnNextFrame(std::function<void()> callback);
    // Calls back every frame with from..to over duration, first at once with
    // from, last with exactly to. A duration of 0 calls back once with to.
    Platform::RoutineHandle AnimateValue(float from, float to, float duration, std::function<void(float)> callback);
    // Waits for the tween to complete, then calls onFinish. Takes over the
    // tween's OnComplete. A tween that is killed or gone without completing ends
    // the wait without onFinish, which may rely on what the tween animated.
    Platform::RoutineHandle WaitForTween(Platform::TweenHandle animation, std::function<void()> onFinish);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline CoroutinesHolder* instance = nullptr;
};

} // namespace Vorad
