/*
 * Answers geometric questions about a shape in world space: its bounds, whether it touches another
 * shape, and where a ray first meets it. A sphere is kept as a capsule whose two end points
 * coincide, so one segment-and-radius path serves both, while a box works from three axes and half
 * extents. Overlap tests pick their method by the two kinds: segment against segment, segment
 * against box, or box against box. They allow a small slack, which the ray casts do not. Ray
 * directions must have unit length, because the sphere formula leaves that factor out.
 */
#include "Platform/Physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Platform {

namespace {
constexpr float kTiny = 1e-12f;

// Touching counts as overlapping; the slack absorbs rounding so that shapes
// placed exactly side by side do not flicker between the two answers.
float Slack(float size) { return 1e-5f * std::max(1.0f, size); }

// Projects p onto the line through a and b, then clamps to the ends. A segment of almost no length
// returns a, which avoids dividing by zero and is the usual path for a sphere.
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= kTiny) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Finds the best s for the infinite lines, derives t from it, and solves s again if t had to be
// clamped. A segment of almost no length counts as a point and keeps parameter 0, so two spheres
// compare just their centres.
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return glm::dot(r, r);
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s works, the clamp of t below fixes the pair.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // The s found above suited the unclamped t, so pinning t to an end needs a new s. For
            // (0,0,0)-(1,0,0) against (3,1,0)-(3,5,0), s is 1 and t is -0.25; t becomes 0, s stays
            // 1, and the squared distance is 4 + 1 = 5.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

// First entry of a ray starting outside the sphere; false when it misses.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    // Outside the sphere and heading away from its centre, so both roots lie behind the origin.
    if (b > 0 && cc > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    // The smaller root of t*t + 2*b*t + cc = 0, valid for unit d. From 5 units away, aimed at the
    // centre of a sphere of radius 1, b is -5, cc is 24, disc is 1 and t is 4.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}
} // namespace

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
    WorldShape s;
    s.kind_ = Kind::Sphere;
    // Equal end points let the segment code handle a sphere without a case of its own.
    s.center_ = s.a_ = s.b_ = center;
    s.radius_ = radius;
    return s;
}

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    WorldShape s;
    s.kind_ = Kind::Capsule;
    s.center_ = (a + b) * 0.5f;
    s.a_ = a;
    s.b_ = b;
    s.radius_ = radius;
    return s;
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
    WorldShape s;
    s.kind_ = Kind::Box;
    s.center_ = s.a_ = s.b_ = center;
    s.half_ = halfExtents;
    // The matrix columns are the box's axes in world space. They must be unit length, since dot
    // products with them are used directly as box coordinates, hence the normalize.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    for (int i = 0; i < 3; ++i) s.axes_[i] = m[i];
    return s;
}

Aabb WorldShape::Bounds() const {
    if (IsRound()) {
        const glm::vec3 r(radius_);
        return Aabb{glm::min(a_, b_) - r, glm::max(a_, b_) + r};
    }
    glm::vec3 extent(0.0f);
    // Each world axis collects the reach of all three box axes. A box with half extents of 1
    // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x and z, and 1 along y.
    for (int j = 0; j < 3; ++j) extent += glm::abs(axes_[j]) * half_[j];
    return Aabb{center_ - extent, center_ + extent};
}

bool WorldShape::IsFinite() const {
    // A finite value times zero is zero, an infinite or NaN one gives NaN, and NaN
    // survives every sum: one test for all the values. A round shape keeps the
    // box fields as made, finite.
    glm::vec3 z = center_ * 0.0f + a_ * 0.0f + b_ * 0.0f + glm::vec3(radius_ * 0.0f);
    if (!IsRound()) z += half_ * 0.0f + axes_[0] * 0.0f + axes_[1] * 0.0f + axes_[2] * 0.0f;
    // NaN compares unequal to zero, so a single bad value makes this false. It depends on strict
    // floating-point rules; a fast-math build could fold it to true.
    return z.x + z.y + z.z == 0.0f;
}

// Compares bits, not values: 0 and -0 count as different, while a NaN equals the same NaN, so an
// unchanged shape matches itself even when it is not finite.
bool WorldShape::SameAs(const WorldShape& o) const {
    auto same = [](const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof(glm::vec3)) == 0; };
    return kind_ == o.kind_ && std::memcmp(&radius_, &o.radius_, sizeof(float)) == 0 && same(center_, o.center_) &&
           same(a_, o.a_) && same(b_, o.b_) && same(half_, o.half_) && same(axes_[0], o.axes_[0]) &&
           same(axes_[1], o.axes_[1]) && same(axes_[2], o.axes_[2]);
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (IsRound() && other.IsRound()) {
        const float reach = radius_ + other.radius_;
        const float limit = reach + Slack(reach);
        // Comparing squares saves a root. Two spheres of radius 0.5 have reach 1 and limit
        // 1.00001, so they still overlap with their centres exactly 1 apart.
        return SegmentSegmentDistanceSquared(a_, b_, other.a_, other.b_) <= limit * limit;
    }
    if (!IsRound() && !other.IsRound()) return BoxOverlapsBox(other);
    const WorldShape& box = IsRound() ? other : *this;
    const WorldShape& round = IsRound() ? *this : other;
    // The slack grows with the box as well as the radius, because rounding in the box-space
    // distance depends on the size of both.
    const float limit = round.radius_ + Slack(round.radius_ + glm::length(box.half_));
    return box.SegmentDistanceSquared(round.a_, round.b_) <= limit * limit;
}

float WorldShape::SegmentDistanceSquared(const glm::vec3& p, const glm::vec3& q) const {
    // In box space the squared distance along the segment is a convex, piecewise
    // quadratic function of the segment parameter; its pieces change where the
    // segment crosses a face plane. Minimising each piece exactly gives the answer.
    auto toLocal = [&](const glm::vec3& w) {
        const glm::vec3 r = w - center_;
        return glm::vec3(glm::dot(r, axes_[0]), glm::dot(r, axes_[1]), glm::dot(r, axes_[2]));
    };
    auto outside = [&](const glm::vec3& l) {
        float sum = 0;
        for (int i = 0; i < 3; ++i) {
            const float excess = std::abs(l[i]) - half_[i];
            if (excess > 0) sum += excess * excess;
        }
        return sum;
    };
    const glm::vec3 lp = toLocal(p);
    const glm::vec3 d = toLocal(q) - lp;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        // The segment runs along this pair of faces and never crosses them; dividing by d[i] would
        // give huge or undefined cuts.
        if (std::abs(d[i]) <= kTiny) continue;
        for (float face : {-half_[i], half_[i]}) {
            const float t = (face - lp[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    // At most eight cuts: an insertion sort (std::sort here trips a false array-bounds warning in GCC 12).
    for (int a = 1; a < n; ++a)
        for (int b = a; b > 0 && cuts[b - 1] > cuts[b]; --b) std::swap(cuts[b - 1], cuts[b]);
    float best = std::numeric_limits<float>::infinity();
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1];
        // No face plane is crossed inside a piece, so its midpoint tells for the whole piece which
        // faces the segment is beyond. Axes within the box add nothing to the distance.
        const glm::vec3 mid = lp + d * ((t0 + t1) * 0.5f);
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            float face = 0;
            if (mid[i] > half_[i])
                face = half_[i];
            else if (mid[i] < -half_[i])
                face = -half_[i];
            else
                continue;
            num += d[i] * (lp[i] - face);
            den += d[i] * d[i];
        }
        // The zero of the quadratic's derivative, clamped to the piece. With half extents 1, lp
        // (-3,2,0) and d (6,0,0), the first piece is 0 to 1/3: num is -12, den is 36, t is 1/3 and
        // the squared distance is 1. When den vanishes the distance is constant over the piece, so
        // t0 serves.
        const float t = den > kTiny ? std::clamp(-num / den, t0, t1) : t0;
        best = std::min(best, outside(lp + d * t));
        if (best == 0) break;
    }
    return best;
}

// Returns false at the first axis on which the projections leave a gap; two convex boxes with no
// such axis overlap. Everything is measured in this box's frame, where r[i][j] is the cosine
// between its axis i and the other's axis j.
bool WorldShape::BoxOverlapsBox(const WorldShape& o) const {
    // Separating axes: the 3 + 3 face normals and the 9 edge cross products.
    // The epsilon keeps near-parallel edges from making a zero axis look separating.
    constexpr float eps = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axes_[i], o.axes_[j]);
            absR[i][j] = std::abs(r[i][j]) + eps;
        }
    const glm::vec3 w = o.center_ - center_;
    const float t[3] = {glm::dot(w, axes_[0]), glm::dot(w, axes_[1]), glm::dot(w, axes_[2])};
    const glm::vec3& a = half_;
    const glm::vec3& b = o.half_;
    const float slack = Slack(glm::length(a) + glm::length(b));
    // Half extents of 1, aligned and with centres 2 apart, give 2 against slightly over 2 and
    // count as touching; at 2.1 apart they are separated.
    auto separated = [&](float dist, float ra, float rb) { return std::abs(dist) > ra + rb + slack; };

    for (int i = 0; i < 3; ++i)
        if (separated(t[i], a[i], b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2])) return false;
    for (int j = 0; j < 3; ++j)
        if (separated(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j],
                      a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j], b[j]))
            return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis here is the cross product of this box's axis i and the other's axis j. A
            // box has no extent along it from the edge that formed it, so two terms per box
            // remain. The axis is not normalised, but both sides scale alike except for the slack.
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (separated(dist, ra, rb)) return false;
        }
    }
    return true;
}

bool WorldShape::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                         glm::vec3& normal) const {
    return IsRound() ? RaycastRound(origin, direction, maxDistance, distance, normal)
                     : RaycastBox(origin, direction, maxDistance, distance, normal);
}

bool WorldShape::RaycastRound(const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
                              glm::vec3& normal) const {
    const glm::vec3 toOrigin = o - ClosestOnSegment(o, a_, b_);
    // Starting inside or on the surface is a hit at distance 0 with the normal facing back along
    // the ray. The code below relies on the origin being outside.
    if (glm::dot(toOrigin, toOrigin) <= radius_ * radius_) {
        distance = 0;
        normal = -d;
        return true;
    }
    // The capsule is the union of its end spheres and the cylinder between them;
    // from outside, the first entry into the union is the first entry of any part.
    float best = std::numeric_limits<float>::infinity();
    float t = 0;
    if (RaySphere(o, d, a_, radius_, t)) best = t;
    const glm::vec3 ab = b_ - a_;
    const float length = glm::length(ab);
    // A sphere is done after its one end sphere; going on would divide by a zero length.
    if (length > 1e-6f) {
        if (RaySphere(o, d, b_, radius_, t)) best = std::min(best, t);
        const glm::vec3 axis = ab / length;
        const glm::vec3 m = o - a_;
        const glm::vec3 dPerp = d - axis * glm::dot(d, axis);
        const glm::vec3 mPerp = m - axis * glm::dot(m, axis);
        const float qa = glm::dot(dPerp, dPerp);
        // A ray parallel to the axis can enter only through an end sphere, so the cylinder is left
        // out. Otherwise, removing the part along the axis turns the problem into a ray against a
        // circle.
        if (qa > kTiny) {
            const float qb = glm::dot(mPerp, dPerp);
            const float qc = glm::dot(mPerp, mPerp) - radius_ * radius_;
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float tc = (-qb - std::sqrt(disc)) / qa;
                const float along = glm::dot(m + d * tc, axis);
                // The quadratic describes an endless cylinder; hits beyond either end belong to
                // the end spheres.
                if (tc >= 0 && along >= 0 && along <= length) best = std::min(best, tc);
            }
        }
    }
    if (!std::isfinite(best) || best > maxDistance) return false;
    distance = best;
    const glm::vec3 p = o + d * best;
    const glm::vec3 out = p - ClosestOnSegment(p, a_, b_);
    const float len = glm::length(out);
    // The normal points from the nearest point of the core segment to the hit. With a radius near
    // zero that vector has no usable direction, so the reversed ray stands in.
    normal = len > 1e-6f ? out / len : -d;
    return true;
}

bool WorldShape::RaycastBox(const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
                            glm::vec3& normal) const {
    const glm::vec3 r = o - center_;
    const glm::vec3 lo(glm::dot(r, axes_[0]), glm::dot(r, axes_[1]), glm::dot(r, axes_[2]));
    const glm::vec3 ld(glm::dot(d, axes_[0]), glm::dot(d, axes_[1]), glm::dot(d, axes_[2]));
    if (std::abs(lo.x) <= half_.x && std::abs(lo.y) <= half_.y && std::abs(lo.z) <= half_.z) {
        distance = 0;
        normal = -d;
        return true;
    }
    // Clips the ray to the three slabs between opposite faces. Starting tExit at maxDistance also
    // rejects entries beyond the range.
    float tEnter = 0, tExit = maxDistance;
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) <= kTiny) {
            if (std::abs(lo[i]) > half_[i]) return false;
            continue;
        }
        const float inv = 1.0f / ld[i];
        float t0 = (-half_[i] - lo[i]) * inv;
        float t1 = (half_[i] - lo[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        // The face entered last is the one hit, and a tie at an edge keeps the earlier axis. With
        // half extents 1, lo (-3,0,0) and ld (1,0,0), the x slab gives t0 2 and t1 4: distance 2,
        // normal against the x axis.
        if (t0 > tEnter || axis < 0) {
            if (t0 > tEnter) tEnter = t0;
            axis = i;
            sign = ld[i] > 0 ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    if (axis < 0) return false;
    distance = tEnter;
    normal = axes_[axis] * sign;
    return true;
}

} // namespace Platform
