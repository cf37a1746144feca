#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Tween/Ease.h"
#include "Platform/Tween/LoopType.h"

namespace Platform {

class Object;

// A cheap copyable reference to a tween. Once the tween is killed or done (and
// auto-killed) it reads as inactive and every call on it does nothing, so a
// handle may be kept as long as one likes. Settings chain:
//   Tweens::Scale(t, 1.2f, 0.05f).SetEase(Ease::Linear).SetUpdate(true);
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    // Reached its end and is still held (auto-kill off), or inside a sequence.
    bool IsComplete() const;
    // Active, not paused and not complete; a delay counts as playing.
    bool IsPlaying() const;
    // Seconds played after the delay, over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // Without the delay; infinite for endless loops.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    TweenHandle SetEase(Ease ease) const;
    // Waits this long before starting (once, not per loop). Negative or NaN is 0.
    TweenHandle SetDelay(float seconds) const;
    // A negative count loops endlessly; 0 counts as 1.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Unscaled time keeps running while the time scale is 0 (pause).
    TweenHandle SetUpdate(bool unscaledTime) const;
    // Off: a finished tween stays active (complete) until killed or restarted.
    TweenHandle SetAutoKill(bool autoKill) const;
    // Binds the tween (typically a sequence) to an object: it dies with it and
    // Tweens::Kill(object) reaches it. Null unbinds.
    TweenHandle SetTarget(const Object* target) const;

    TweenHandle OnStart(std::function<void()> callback) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnStepComplete(std::function<void()> callback) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    TweenHandle OnKill(std::function<void()> callback) const;

    // Jumps to the end value and runs OnComplete once (then auto-kills). An
    // endless tween ends with the loop in progress.
    void Complete() const;
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    // Back to the start value, the delay and loops again.
    void Restart() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    TweenHandle(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}

private:
    friend class TweenManager;

    uint32_t index_ = UINT32_MAX;
    uint64_t serial_ = 0;
};

} // namespace Platform
