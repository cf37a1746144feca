#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Animation/AnimationPose.h"
#include "Platform/FieldReader.h"

namespace Platform {

// One procedural curve of a clip posing a child of the animator's object.
struct AnimationTrack {
    enum class Kind {
        Swing,  // rotation about axis, amplitude degrees, a sine of `cycles` periods
        Bob,    // position along axis, amplitude units, a sine of `cycles` periods
        Recoil, // position along axis: quick out to amplitude at `peak`, eased back
        Fall,   // rotation about axis to amplitude degrees, then held
        Rise,   // rotation about axis from amplitude degrees back to none
        Scale,  // scale pulse: 1 + amplitude at the middle of the window (axis weights it)
        Alpha   // CanvasGroup alpha from `from` to `to`
    };

    std::string path; // child path from the animator's object; empty is the object itself
    Kind kind = Kind::Swing;
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    float amplitude = 0;
    float cycles = 1;
    float phase = 0;
    // The part of the clip (normalized) the curve acts in; outside it holds its ends.
    float start = 0;
    float end = 1;
    float peak = 0.25f;
    float from = 0;
    float to = 1;
    // A missing child is a warning for this track, not a debug line.
    bool required = false;

    // Index into the controller's list of distinct paths (set on load).
    int binding = -1;

    void Serialize(FieldReader& r);
    // Adds this curve's offset at normalized clip time u into pose. Inline: the
    // animator runs it for every track of every clip it plays, each frame.
    void Evaluate(float u, AnimationPose& pose) const;
};

namespace detail {
inline float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
} // namespace detail

inline void AnimationTrack::Evaluate(float u, AnimationPose& pose) const {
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
        const float k = w < p ? detail::EaseOutQuad(w / p) : 1.0f - detail::EaseOutQuad((w - p) / (1.0f - p));
        pose.position += axis * (amplitude * k);
        break;
    }
    case Kind::Fall:
    case Kind::Rise: {
        const float k = kind == Kind::Fall ? detail::EaseOutQuad(w) : 1.0f - detail::EaseOutQuad(w);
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

template <>
struct EnumNames<AnimationTrack::Kind> {
    static constexpr std::pair<const char*, AnimationTrack::Kind> values[] = {
        {"swing", AnimationTrack::Kind::Swing},   {"bob", AnimationTrack::Kind::Bob},
        {"recoil", AnimationTrack::Kind::Recoil}, {"fall", AnimationTrack::Kind::Fall},
        {"rise", AnimationTrack::Kind::Rise},     {"scale", AnimationTrack::Kind::Scale},
        {"alpha", AnimationTrack::Kind::Alpha}};
};

} // namespace Platform
