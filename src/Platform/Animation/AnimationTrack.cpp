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

float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
} // namespace

void AnimationTrack::Serialize(FieldReader& r) {
    r.Optional("path", path)("type", kind);
    axis = DefaultAxis(kind);
    r.Optional("axis", axis).Optional("amplitude", amplitude).Optional("cycles", cycles).Optional("phase", phase);
    r.Optional("start", start).Optional("end", end);
    peak = start + 0.25f * (end - start);
    r.Optional("peak", peak).Optional("from", from).Optional("to", to).Optional("required", required);

    const std::pair<const char*, float> numbers[] = {
        {"amplitude", amplitude}, {"cycles", cycles}, {"phase", phase}, {"from", from}, {"to", to},
        {"start", start},         {"end", end},       {"peak", peak}};
    for (auto& [key, v] : numbers)
        if (!Finite(v)) r.FailAt(r.ChildPath(key), "not a finite number");
    if (start < 0 || end > 1 || start >= end)
        r.FailAt(r.ChildPath(r.Has("end") ? "end" : "start"), "needs 0 <= start < end <= 1");
    if (kind == Kind::Recoil && (peak <= start || peak >= end))
        r.FailAt(r.ChildPath("peak"), "must lie strictly between start and end");
    const bool rotates = kind == Kind::Swing || kind == Kind::Fall || kind == Kind::Rise;
    if (rotates) {
        if (glm::length(axis) < 1e-6f) r.FailAt(r.ChildPath("axis"), "a rotation axis cannot be zero");
        axis = glm::normalize(axis);
    }
    if (kind == Kind::Alpha && (from < 0 || from > 1 || to < 0 || to > 1))
        r.FailAt(r.ChildPath(from < 0 || from > 1 ? "from" : "to"), "alpha must be within 0..1");
}

void AnimationTrack::Evaluate(float u, AnimationPose& pose) const {
    // Local time within the window, 0..1, held at the ends.
    const float w = std::clamp((u - start) / (end - start), 0.0f, 1.0f);
    const float twoPi = glm::two_pi<float>();
    switch (kind) {
    case Kind::Swing: {
        const float angle = amplitude * std::sin(twoPi * (cycles * w + phase));
        pose.rotation = pose.rotation * glm::angleAxis(glm::radians(angle), axis);
        break;
    }
    case Kind::Bob:
        pose.position += axis * (amplitude * std::sin(twoPi * (cycles * w + phase)));
        break;
    case Kind::Recoil: {
        const float p = (peak - start) / (end - start);
        const float k = w < p ? EaseOutQuad(w / p) : 1.0f - EaseOutQuad((w - p) / (1.0f - p));
        pose.position += axis * (amplitude * k);
        break;
    }
    case Kind::Fall:
    case Kind::Rise: {
        const float k = kind == Kind::Fall ? EaseOutQuad(w) : 1.0f - EaseOutQuad(w);
        pose.rotation = pose.rotation * glm::angleAxis(glm::radians(amplitude * k), axis);
        break;
    }
    case Kind::Scale: {
        const float k = amplitude * std::sin(glm::pi<float>() * w);
        pose.scale *= glm::vec3(1.0f) + axis * k;
        break;
    }
    case Kind::Alpha:
        pose.alpha = glm::mix(from, to, w);
        pose.hasAlpha = true;
        break;
    }
}

} // namespace Platform
