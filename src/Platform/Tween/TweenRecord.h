#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Object.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/LoopType.h"
#include "Platform/Tween/TweenManager.h"

namespace Platform::detail {

inline constexpr uint32_t kNoTween = UINT32_MAX;

enum class TweenKind : uint8_t { Value, Sequence };

// A child tween or a callback placed on a sequence's timeline.
struct SequenceItem {
    double at = 0;
    double length = 0; // the child's delay plus all its loops; 0 for a callback
    uint32_t child = kNoTween;
    uint64_t childSerial = 0;
    std::function<void()> callback;
};

// One pooled tween or sequence. Records are reused; the serial tells the
// occupants apart, so a stale handle never reaches a newer tween.
struct TweenRecord {
    uint64_t serial = 0; // 0 while the slot is free
    TweenKind kind = TweenKind::Value;

    std::shared_ptr<Anchor> anchor; // the target's, when bound
    bool bound = false;
    uint32_t parent = kNoTween; // owning sequence

    Ease ease = Ease::OutQuad;
    float delay = 0;
    double duration = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool autoKill = true;

    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool stepped = false; // has had an update; too late to nest it
    double delayElapsed = 0;
    double elapsed = 0; // played time after the delay, all loops
    int64_t completedLoops = 0;

    TweenBlend blend = TweenBlend::Lerp;
    glm::vec4 from{0};
    glm::vec4 to{0};
    std::function<glm::vec4()> get; // set when the start is read on starting
    std::function<void(const glm::vec4&)> set;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    std::vector<SequenceItem> items; // sorted by start time, stable
    double lastAddedAt = 0;          // where Join places the next item
    double playhead = -1;            // -1: nothing passed yet in this loop
    int64_t playheadLoop = 0;
};

} // namespace Platform::detail
