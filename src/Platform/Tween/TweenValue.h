#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/glm.hpp>

#include "Platform/Color.h"

namespace Platform {

// Tweens interpolate four floats; these map the supported value types onto them.
template <class T>
struct TweenValue {
    static_assert(sizeof(T) == 0, "tweens animate float, int, glm::vec2/3/4 and Color values");
};

template <>
struct TweenValue<float> {
    static glm::vec4 Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};

// Whole numbers round to the nearest value, so an overshooting ease still lands on
// the integers in between.
template <>
struct TweenValue<int> {
    static glm::vec4 Pack(int v) { return {static_cast<float>(v), 0, 0, 0}; }
    static int Unpack(const glm::vec4& v) {
        if (std::isnan(v.x)) return 0;
        const double r = std::round(static_cast<double>(v.x));
        return static_cast<int>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    }
};

template <>
struct TweenValue<glm::vec2> {
    static glm::vec4 Pack(const glm::vec2& v) { return {v, 0, 0}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValue<glm::vec3> {
    static glm::vec4 Pack(const glm::vec3& v) { return {v, 0}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValue<glm::vec4> {
    static glm::vec4 Pack(const glm::vec4& v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

template <>
struct TweenValue<Color> {
    static glm::vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const glm::vec4& v) { return Color{v.x, v.y, v.z, v.w}; }
};

} // namespace Platform
