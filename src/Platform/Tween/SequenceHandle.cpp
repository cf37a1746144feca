/*
 * Builds a sequence by passing each call on to TweenManager, which edits the shared record, and
 * returning the same handle so calls chain, even when the edit was refused.
 */
#include "Platform/Tween/SequenceHandle.h"

#include "Platform/Tween/TweenManager.h"

namespace Platform {

using Placement = TweenManager::Placement;

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
    TweenManager::Place(*this, tween, Placement::Append, 0);
    return *this;
}

SequenceHandle SequenceHandle::Prepend(const TweenHandle& tween) const {
    TweenManager::Place(*this, tween, Placement::Prepend, 0);
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
    // Starts where the last added item starts, and an appended interval counts as one: after a 1 s
    // tween and AppendInterval(0.5) the joined tween starts at 1, not 1.5.
    TweenManager::Place(*this, tween, Placement::Join, 0);
    return *this;
}

SequenceHandle SequenceHandle::Insert(float time, const TweenHandle& tween) const {
    TweenManager::Place(*this, tween, Placement::Insert, time);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    TweenManager::PlaceInterval(*this, seconds, false);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    TweenManager::PlaceInterval(*this, seconds, true);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
    // The 0 is unused here: with append set, the time is the sequence's current duration.
    TweenManager::PlaceCallback(*this, std::move(callback), 0, true);
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, std::function<void()> callback) const {
    TweenManager::PlaceCallback(*this, std::move(callback), time, false);
    return *this;
}

} // namespace Platform
