#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform::UI {

// 2D affine map: p' = x * p.x + y * p.y + t. Interface objects are placed by the
// XY part of their transforms (rotation about Z, scale, mirroring).
struct Affine2 {
    glm::vec2 x{1.0f, 0.0f};
    glm::vec2 y{0.0f, 1.0f};
    glm::vec2 t{0.0f, 0.0f};

    static Affine2 Translation(glm::vec2 offset) { return Affine2{{1, 0}, {0, 1}, offset}; }

    // The XY projection of translate(offset) * rotate(q) * scale(s).
    static Affine2 FromTransform(glm::vec2 offset, const glm::quat& q, glm::vec3 s) {
        Affine2 m;
        m.t = offset;
        if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
            m.x = {s.x, 0.0f};
            m.y = {0.0f, s.y};
        } else {
            const glm::mat3 r = glm::mat3_cast(q);
            m.x = glm::vec2(r[0]) * s.x;
            m.y = glm::vec2(r[1]) * s.y;
        }
        return m;
    }

    glm::vec2 Apply(glm::vec2 p) const { return x * p.x + y * p.y + t; }
    glm::vec2 ApplyVector(glm::vec2 v) const { return x * v.x + y * v.y; }
    Affine2 operator*(const Affine2& o) const { return Affine2{ApplyVector(o.x), ApplyVector(o.y), Apply(o.t)}; }
    float Determinant() const { return x.x * y.y - y.x * x.y; }
    bool IsAxisAligned() const { return x.y == 0.0f && y.x == 0.0f; }

    // False (and identity) when the map squashes the plane, as a zero scale does.
    bool Inverse(Affine2& out) const {
        const float det = Determinant();
        if (!std::isfinite(det) || std::abs(det) < 1e-12f) {
            out = Affine2{};
            return false;
        }
        const float inv = 1.0f / det;
        out.x = glm::vec2(y.y, -x.y) * inv;
        out.y = glm::vec2(-y.x, x.x) * inv;
        out.t = -(out.x * t.x + out.y * t.y);
        return true;
    }

    friend bool operator==(const Affine2&, const Affine2&) = default;
};

} // namespace Platform::UI
