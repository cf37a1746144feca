/*
 * Loads one pose curve and checks its numbers. The order of reads matters: the kind picks the
 * default axis and the window sets the default peak, so both are read before the fields they
 * supply. The range checks keep Evaluate from dividing by an empty window or, for a recoil, by an
 * empty part before or after the peak.
 */
#include "Platform/Animation/AnimationTrack.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Platform {

namespace {
bool Finite(float v) { return std::isfinite(v); }

glm::vec3 DefaultAxis(AnimationTrack::Kind kind) {
    switch (kind) {
    case AnimationTrack::Kind::Bob:
        return {0, 1, 0};
    case AnimationTrack::Kind::Recoil:
        return {0, 0, -1};
    case AnimationTrack::Kind::Scale:
        return {1, 1, 1};
    default:
        return {1, 0, 0};
    }
}
} // namespace

void AnimationTrack::Serialize(FieldReader& r) {
    r.Optional("path", path)("type", kind);
    axis = DefaultAxis(kind);
    r.Optional("axis", axis).Optional("amplitude", amplitude).Optional("cycles", cycles).Optional("phase", phase);
    r.Optional("start", start).Optional("end", end);
    // A quarter into the window: start 0.2 and end 0.6 give 0.3.
    peak = start + 0.25f * (end - start);
    r.Optional("peak", peak).Optional("from", from).Optional("to", to).Optional("required", required);

    const std::pair<const char*, float> numbers[] = {
        {"amplitude", amplitude}, {"cycles", cycles}, {"phase", phase}, {"from", from}, {"to", to},
        {"start", start},         {"end", end},       {"peak", peak}};
    // Comes before the range checks because a NaN would slip through their comparisons.
    for (auto& [key, v] : numbers)
        if (!Finite(v)) r.FailAt(r.ChildPath(key), "not a finite number");
    if (start < 0 || end > 1 || start >= end)
        r.FailAt(r.ChildPath(r.Has("end") ? "end" : "start"), "needs 0 <= start < end <= 1");
    if (kind == Kind::Recoil && (peak <= start || peak >= end))
        r.FailAt(r.ChildPath("peak"), "must lie strictly between start and end");
    const bool rotates = kind == Kind::Swing || kind == Kind::Fall || kind == Kind::Rise;
    if (rotates) {
        // The length is tested first, as normalize divides by it.
        if (glm::length(axis) < 1e-6f) r.FailAt(r.ChildPath("axis"), "a rotation axis cannot be zero");
        axis = glm::normalize(axis);
    }
    if (kind == Kind::Alpha && (from < 0 || from > 1 || to < 0 || to > 1))
        r.FailAt(r.ChildPath(from < 0 || from > 1 ? "from" : "to"), "alpha must be within 0..1");
}

} // namespace Platform
