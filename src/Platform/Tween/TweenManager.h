#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "Platform/Tween/SequenceHandle.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform {

class Object;

namespace detail {
struct TweenRecord;
// Rotations travel the short way on the sphere; everything else is linear.
enum class TweenBlend : uint8_t { Lerp, Slerp };
} // namespace detail

// Owns the pooled tween records and advances them once per frame, after the
// routines, in creation order. Hooks itself into the current engine with the
// first tween and is reset with the engine. Game code uses Tweens and handles.
class TweenManager {
public:
    static constexpr int kSystemOrder = 100;

    // One update: scaled tweens advance by scaledDelta, unscaled ones by
    // unscaledDelta. Tweens created during it start with the next one.
    static void Update(float scaledDelta, float unscaledDelta);
    // Tweens and sequences alive at the top level (nested ones not counted).
    static int ActiveCount();
    // Records held by the pool, live or free for reuse.
    static size_t PoolSize();
    // Drops every tween without running callbacks.
    static void Reset();

    // Makers and handles go through these. Handles come by value: callbacks may
    // move the one they were called on (a vector of handles growing).
    static TweenHandle CreateValue(const Object* target, std::function<glm::vec4()> get,
                                   std::function<void(const glm::vec4&)> set, const glm::vec4& from,
                                   const glm::vec4& to, float duration, detail::TweenBlend blend);
    static SequenceHandle CreateSequence();
    static detail::TweenRecord* Find(TweenHandle handle);
    static bool IsPlaying(TweenHandle handle);
    static void Complete(TweenHandle handle);
    static void Kill(TweenHandle handle, bool complete);
    static void Restart(TweenHandle handle);
    static int KillTarget(const Object* target, bool complete);
    static int KillAll(bool complete);
    static bool IsTweening(const Object* target);

    enum class Placement { Append, Prepend, Join, Insert };
    static void Place(SequenceHandle sequence, TweenHandle tween, Placement placement, float time);
    static void PlaceCallback(SequenceHandle sequence, std::function<void()> callback, float time, bool append);
    static void PlaceInterval(SequenceHandle sequence, float seconds, bool prepend);
};

} // namespace Platform
