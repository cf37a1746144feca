#pragma once

#include <functional>

#include "Platform/Tween/TweenHandle.h"

namespace Platform {

// A timeline of tweens and callbacks played as one tween. Build it before its
// first update; nested tweens belong to it from then on (their delay, loops and
// playback are the sequence's to drive). Its ease bends the whole timeline; its
// loops restart or go back and forth (Incremental counts as Restart). Callbacks
// fire when the playhead passes them, either way; a restart rewinds the tweens
// without callbacks. One update spanning whole loops plays only the last.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // At the current end of the sequence.
    SequenceHandle Append(const TweenHandle& tween) const;
    // At the start, pushing everything else later.
    SequenceHandle Prepend(const TweenHandle& tween) const;
    // Together with the item added last.
    SequenceHandle Join(const TweenHandle& tween) const;
    SequenceHandle Insert(float time, const TweenHandle& tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> callback) const;
    SequenceHandle InsertCallback(float time, std::function<void()> callback) const;

    // The settings of TweenHandle, returning the sequence so chains go on.
    SequenceHandle SetEase(Ease ease) const { return Same(TweenHandle::SetEase(ease)); }
    SequenceHandle SetDelay(float seconds) const { return Same(TweenHandle::SetDelay(seconds)); }
    SequenceHandle SetLoops(int count, LoopType type = LoopType::Restart) const {
        return Same(TweenHandle::SetLoops(count, type));
    }
    SequenceHandle SetUpdate(bool unscaledTime) const { return Same(TweenHandle::SetUpdate(unscaledTime)); }
    SequenceHandle SetAutoKill(bool autoKill) const { return Same(TweenHandle::SetAutoKill(autoKill)); }
    SequenceHandle SetTarget(const Object* target) const { return Same(TweenHandle::SetTarget(target)); }
    SequenceHandle OnStart(std::function<void()> f) const { return Same(TweenHandle::OnStart(std::move(f))); }
    SequenceHandle OnUpdate(std::function<void()> f) const { return Same(TweenHandle::OnUpdate(std::move(f))); }
    SequenceHandle OnStepComplete(std::function<void()> f) const {
        return Same(TweenHandle::OnStepComplete(std::move(f)));
    }
    SequenceHandle OnComplete(std::function<void()> f) const { return Same(TweenHandle::OnComplete(std::move(f))); }
    SequenceHandle OnKill(std::function<void()> f) const { return Same(TweenHandle::OnKill(std::move(f))); }

private:
    friend class TweenManager;
    SequenceHandle(uint32_t index, uint64_t serial) : TweenHandle(index, serial) {}
    SequenceHandle Same(const TweenHandle&) const { return *this; }
};

} // namespace Platform
