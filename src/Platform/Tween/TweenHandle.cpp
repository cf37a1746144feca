/*
 * Reads and changes tweens through their handles. Each call looks its record up anew with
 * TweenManager::Find, which gives null once the tween is killed, its slot reused or its target
 * gone; queries then return a neutral value and setters do nothing. Plain settings are written
 * straight into the record, while steps that move values or run callbacks go through TweenManager.
 */
#include "Platform/Tween/TweenHandle.h"

#include <cmath>
#include <limits>

#include "Platform/Log.h"
#include "Platform/Object.h"
#include "Platform/Tween/TweenManager.h"
#include "Platform/Tween/TweenRecord.h"

namespace Platform {

namespace {

// Settings a sequence owns for the tweens inside it.
bool Nested(const detail::TweenRecord& r, const char* what) {
    // Place works the delay and loop count into the item's length when a tween joins a sequence,
    // so a later change would not fit its slot.
    if (r.parent == detail::kNoTween) return false;
    Log::Warning("Tween: ", what, " of a tween inside a sequence is up to the sequence; ignored");
    return true;
}

} // namespace

bool TweenHandle::IsActive() const { return TweenManager::Find(*this) != nullptr; }

bool TweenHandle::IsComplete() const {
    const auto* r = TweenManager::Find(*this);
    return r && r->complete;
}

bool TweenHandle::IsPlaying() const { return TweenManager::IsPlaying(*this); }

float TweenHandle::Elapsed(bool includeLoops) const {
    const auto* r = TweenManager::Find(*this);
    if (!r) return 0;
    if (includeLoops) return static_cast<float>(r->elapsed);
    // A finished tween's elapsed time is a whole number of loops and would wrap to 0, so it
    // reports the full duration; an instant one must not reach the division.
    if (r->complete || r->duration <= 0) return static_cast<float>(r->complete ? r->duration : 0);
    // With a duration of 2 and 5 seconds elapsed: 5 - 2 * 2 = 1.
    return static_cast<float>(r->elapsed - std::floor(r->elapsed / r->duration) * r->duration);
}

float TweenHandle::Duration(bool includeLoops) const {
    const auto* r = TweenManager::Find(*this);
    if (!r) return 0;
    if (!includeLoops) return static_cast<float>(r->duration);
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(r->duration * r->loops);
}

int TweenHandle::CompletedLoops() const {
    const auto* r = TweenManager::Find(*this);
    return r ? static_cast<int>(std::min<int64_t>(r->completedLoops, INT32_MAX)) : 0;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* r = TweenManager::Find(*this)) r->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    auto* r = TweenManager::Find(*this);
    if (!r || Nested(*r, "the delay")) return *this;
    // Stays false while the delay runs, so a waiting tween can still have its delay changed.
    if (r->started) {
        Log::Warning("Tween: a delay set after the start has no effect");
        return *this;
    }
    // The finite check has to come first: std::max(NaN, 0) would return the NaN. Infinity becomes
    // 0 too.
    r->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    auto* r = TweenManager::Find(*this);
    if (!r || Nested(*r, "looping")) return *this;
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loopType = type;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    auto* r = TweenManager::Find(*this);
    if (r && !Nested(*r, "the time")) r->unscaled = unscaledTime;
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    auto* r = TweenManager::Find(*this);
    if (r && !Nested(*r, "auto-kill")) r->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetTarget(const Object* target) const {
    if (auto* r = TweenManager::Find(*this)) {
        r->anchor = target ? target->Anchor() : nullptr;
        // TargetGone treats a bound record without an anchor as gone, so unbinding must clear this
        // flag as well or the tween would be killed.
        r->bound = target != nullptr;
    }
    return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    if (auto* r = TweenManager::Find(*this)) r->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (auto* r = TweenManager::Find(*this)) r->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
    // A single jump over three loops calls it once, not three times.
    if (auto* r = TweenManager::Find(*this)) r->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto* r = TweenManager::Find(*this)) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (auto* r = TweenManager::Find(*this)) r->onKill = std::move(callback);
    return *this;
}

void TweenHandle::Complete() const { TweenManager::Complete(*this); }

// Inside a sequence the complete flag is ignored and the tween is just killed; a top-level one is
// completed first, then killed if it is still alive.
void TweenHandle::Kill(bool complete) const { TweenManager::Kill(*this, complete); }

void TweenHandle::Pause() const {
    auto* r = TweenManager::Find(*this);
    if (r && !Nested(*r, "pausing")) r->paused = true;
}

void TweenHandle::Play() const {
    auto* r = TweenManager::Find(*this);
    if (r && !Nested(*r, "playing")) r->paused = false;
}

// Also clears a pause, and rewinds without running callbacks.
void TweenHandle::Restart() const { TweenManager::Restart(*this); }

} // namespace Platform
