/*
 * Wraps plain callbacks in coroutines and runs them on one component that is kept across scene
 * loads. The public methods build the matching routine, move the callback into it and return the
 * handle of the started routine. The routines take their parameters by value because the coroutine
 * frame outlives the call that made it; a reference could dangle after the first suspension. Empty
 * callbacks are accepted.
 */
#include "CoroutinesHolder.h"

#include <algorithm>
#include <memory>

#include "Platform/GameObject.h"
#include "Platform/Time.h"
#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(CoroutinesHolder);

namespace {
Platform::Routine DelayRoutine(float delay, std::function<void()> callback) {
    co_await Platform::WaitForSeconds{delay};
    if (callback) callback();
}

Platform::Routine EndOfFrameRoutine(std::function<void()> callback) {
    co_await Platform::EndOfFrame{};
    if (callback) callback();
}

Platform::Routine NextFrameRoutine(std::function<void()> callback) {
    co_await Platform::NextFrame{};
    if (callback) callback();
}

Platform::Routine AnimateRoutine(float from, float to, float duration, std::function<void(float)> callback) {
    if (!callback) co_return;
    float elapsed = 0;
    // A zero duration would divide zero by zero: it jumps straight to the end.
    while (duration > 0 && elapsed <= duration) {
        callback(from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (to - from));
        co_await Platform::NextFrame{};
        // Added after the wait, so the first call sees exactly from. With 0 to 10 over 1 second
        // and frames of 0.4 seconds, the calls give 0, 4, 8 and then 10 from the line after the
        // loop.
        elapsed += Platform::Time::DeltaTime();
    }
    callback(to);
}

Platform::Routine TweenRoutine(Platform::TweenHandle animation, std::function<void()> onFinish) {
    // Shared with the completion lambda, which the tween may keep longer than this routine lives.
    // Starting from IsComplete skips the wait for a tween that has already finished.
    auto completed = std::make_shared<bool>(animation.IsComplete());
    if (!*completed) {
        animation.OnComplete([completed] { *completed = true; });
        // Named first: GCC 12 mishandles owning lambda temporaries in co_await.
        auto over = [completed, animation] { return *completed || !animation.IsActive(); };
        co_await Platform::WaitUntil{over};
    }
    // The wait also ends when the tween goes inactive, so the flag is what tells a completed tween
    // from a killed one.
    if (*completed && onFinish) onFinish();
}
} // namespace

void CoroutinesHolder::Awake() {
    instance = this;
    Platform::DontDestroyOnLoad(gameObject());
}

void CoroutinesHolder::OnDestroy() {
    // Clears the pointer only if it still names this holder, so destroying an old one leaves its
    // replacement registered.
    if (instance == this) instance = nullptr;
}

Platform::RoutineHandle CoroutinesHolder::InvokeAfterDelay(float delay, std::function<void()> callback) {
    return StartRoutine(DelayRoutine(delay, std::move(callback)));
}

Platform::RoutineHandle CoroutinesHolder::InvokeAfterEndOfFrame(std::function<void()> callback) {
    return StartRoutine(EndOfFrameRoutine(std::move(callback)));
}

Platform::RoutineHandle CoroutinesHolder::InvokeOnNextFrame(std::function<void()> callback) {
    return StartRoutine(NextFrameRoutine(std::move(callback)));
}

Platform::RoutineHandle CoroutinesHolder::AnimateValue(float from, float to, float duration,
                                                       std::function<void(float)> callback) {
    return StartRoutine(AnimateRoutine(from, to, duration, std::move(callback)));
}

Platform::RoutineHandle CoroutinesHolder::WaitForTween(Platform::TweenHandle animation,
                                                       std::function<void()> onFinish) {
    return StartRoutine(TweenRoutine(animation, std::move(onFinish)));
}

} // namespace Vorad
