#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <DetourObstacleAvoidance.h>
#include <gtest/gtest.h>

#include "Platform/Navigation/NavAvoidance.h"

using namespace Platform;

namespace {

constexpr int kCircles = 10;
constexpr int kSegments = 9;

struct Circle {
    float pos[3];
    float radius;
    float vel[3];
    float dvel[3];
};

struct Case {
    float pos[3];
    float radius;
    float vmax;
    float vel[3];
    float dvel[3];
    std::vector<Circle> circles;
    std::vector<std::array<float, 6>> segments;
};

struct Chosen {
    float nvel[3];
    int samples;
};

Chosen Detour(const Case& c, const NavAvoidance::Params& p) {
    std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> q(dtAllocObstacleAvoidanceQuery(),
                                                                                     &dtFreeObstacleAvoidanceQuery);
    q->init(kCircles, kSegments);
    for (const Circle& o : c.circles) q->addCircle(o.pos, o.radius, o.vel, o.dvel);
    for (const auto& s : c.segments) q->addSegment(s.data(), s.data() + 3);
    dtObstacleAvoidanceParams dp{};
    dp.velBias = p.velBias;
    dp.weightDesVel = p.weightDesVel;
    dp.weightCurVel = p.weightCurVel;
    dp.weightSide = p.weightSide;
    dp.weightToi = p.weightToi;
    dp.horizTime = p.horizTime;
    dp.gridSize = 33;
    dp.adaptiveDivs = static_cast<unsigned char>(p.adaptiveDivs);
    dp.adaptiveRings = static_cast<unsigned char>(p.adaptiveRings);
    dp.adaptiveDepth = static_cast<unsigned char>(p.adaptiveDepth);
    Chosen out{};
    out.samples = q->sampleVelocityAdaptive(c.pos, c.radius, c.vmax, c.vel, c.dvel, out.nvel, &dp);
    return out;
}

Chosen Ours(NavAvoidance& a, const Case& c, const NavAvoidance::Params& p) {
    a.Reset();
    for (const Circle& o : c.circles) a.AddCircle(o.pos, o.radius, o.vel, o.dvel);
    for (const auto& s : c.segments) a.AddSegment(s.data(), s.data() + 3);
    Chosen out{};
    out.samples = a.SampleAdaptive(c.pos, c.radius, c.vmax, c.vel, c.dvel, out.nvel, p);
    return out;
}

// Random scenes of the kinds a crowd meets: neighbours near and overlapping, walls
// touching, walls along the agent's line, walls about as far as the fastest
// candidate reaches in the horizon (on either side of where they stop counting).
class Scenes {
public:
    explicit Scenes(uint32_t seed) : rng_(seed) {}

    Case Next() {
        Case c{};
        c.pos[0] = U(-40, 40);
        c.pos[1] = U(-0.2f, 0.2f);
        c.pos[2] = U(-40, 40);
        c.radius = U(0.3f, 0.8f);
        c.vmax = Pick(4) == 0 ? U(0.0001f, 0.5f) : U(1, 7);
        const float heading = U(0, 6.2831853f);
        const float wish = Pick(3) == 0 ? c.vmax : U(0.0001f, c.vmax);
        c.dvel[0] = std::cos(heading) * wish;
        c.dvel[2] = std::sin(heading) * wish;
        if (Pick(2)) {
            c.vel[0] = c.dvel[0] * U(0, 1.2f) + U(-0.5f, 0.5f);
            c.vel[2] = c.dvel[2] * U(0, 1.2f) + U(-0.5f, 0.5f);
        }
        const int circles = Pick(kCircles + 3); // sometimes past the capacity
        for (int i = 0; i < circles; ++i) {
            Circle o{};
            const float along = U(0, 6.2831853f);
            const float dist = Pick(5) == 0 ? U(0, 0.8f) : U(0.5f, 6);
            o.pos[0] = c.pos[0] + std::cos(along) * dist;
            o.pos[1] = c.pos[1] + (Pick(6) == 0 ? U(-1, 1) : 0.0f);
            o.pos[2] = c.pos[2] + std::sin(along) * dist;
            o.radius = U(0.3f, 1.2f);
            if (Pick(3)) {
                o.vel[0] = U(-4, 4);
                o.vel[2] = U(-4, 4);
                o.dvel[0] = o.vel[0] + U(-1, 1);
                o.dvel[2] = o.vel[2] + U(-1, 1);
            }
            c.circles.push_back(o);
        }
        const int segments = Pick(kSegments + 3);
        const float reach = std::fabs(c.vmax + 0.001f) * 2.5f * 0.5f;
        for (int i = 0; i < segments; ++i) c.segments.push_back(Segment(c, reach, heading));
        return c;
    }

private:
    std::array<float, 6> Segment(const Case& c, float reach, float heading) {
        const int kind = Pick(6);
        // The wall's normal: mostly facing the wish, so that fast candidates hit it.
        const float facing = kind == 5 ? U(0, 6.2831853f) : heading + U(-0.6f, 0.6f);
        const float nx = std::cos(facing);
        const float nz = std::sin(facing);
        // Touching or nearly; where walls stop counting, closely and roughly; along
        // the agent's line; anywhere in range.
        const float dists[] = {U(0, 0.012f), reach * (1.0f + U(-2e-4f, 2e-4f)), reach * U(0.95f, 1.05f), U(0, 1e-3f),
                               U(0.01f, 7)};
        const float dist = dists[std::min(kind, 4)];
        const float cx = c.pos[0] + nx * dist;
        const float cz = c.pos[2] + nz * dist;
        // Along the wall, and how far the segment is shifted along its line.
        const float half = Pick(8) == 0 ? 0.0f : U(0.05f, 4);
        const float shift = kind == 3 ? U(2, 8) * (Pick(2) ? 1.0f : -1.0f) : U(-3, 3);
        const float tx = -nz;
        const float tz = nx;
        std::array<float, 6> s{};
        s[0] = cx + tx * (shift - half);
        s[2] = cz + tz * (shift - half);
        s[3] = cx + tx * (shift + half);
        s[5] = cz + tz * (shift + half);
        s[1] = s[4] = c.pos[1];
        if (Pick(2)) {
            std::swap(s[0], s[3]);
            std::swap(s[2], s[5]);
        }
        return s;
    }

    float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::mt19937 rng_;
};

NavAvoidance::Params CrowdParams() {
    NavAvoidance::Params p;
    p.adaptiveDepth = 2;
    return p;
}

NavAvoidance::Params OtherParams() {
    NavAvoidance::Params p;
    p.velBias = 0.3f;
    p.weightSide = 1.5f;
    p.horizTime = 1.5f;
    p.adaptiveDivs = 9;
    p.adaptiveRings = 3;
    p.adaptiveDepth = 5;
    return p;
}

// Impact weighed far more, over a longer horizon, and no pull to the current
// velocity: which candidates are dropped on their threshold alone shifts.
NavAvoidance::Params ImpactParams() {
    NavAvoidance::Params p;
    p.weightCurVel = 0.0f;
    p.weightToi = 7.5f;
    p.horizTime = 4.0f;
    p.adaptiveDepth = 3;
    return p;
}

} // namespace

// The crowd's avoidance must choose exactly what Detour's sampler chose, so that
// rounds play as before: the chosen velocity and the candidates weighed are
// compared bit for bit on many random scenes, also where walls are left out. The
// parameter sets take turns on one sampler, so what it keeps for one set (the
// first cut's bound) must not serve the next.
TEST(PlatformNavAvoidance, ChoosesExactlyAsDetourDoes) {
    const NavAvoidance::Params params[] = {CrowdParams(), NavAvoidance::Params{}, OtherParams(), ImpactParams()};
    NavAvoidance ours(kCircles, kSegments);
    Scenes scenes(20261230u);
    int steered = 0;
    for (int i = 0; i < 12000; ++i) {
        const Case c = scenes.Next();
        for (const NavAvoidance::Params& p : params) {
            const Chosen want = Detour(c, p);
            const Chosen got = Ours(ours, c, p);
            ASSERT_EQ(std::memcmp(want.nvel, got.nvel, sizeof want.nvel), 0)
                << "scene " << i << ": Detour chose (" << want.nvel[0] << ", " << want.nvel[2] << "), ours ("
                << got.nvel[0] << ", " << got.nvel[2] << ")";
            ASSERT_EQ(want.samples, got.samples) << "scene " << i;
            Case open = c;
            open.circles.clear();
            open.segments.clear();
            if (std::memcmp(Detour(open, p).nvel, want.nvel, sizeof want.nvel) != 0) ++steered;
        }
    }
    // Most scenes must really make agents steer, or the comparison proves little.
    EXPECT_GT(steered, 12000 * 2);
}

// Walls about as far as the fastest candidate gets within the horizon, straight
// ahead of an agent that wants full speed at them: the nearer ones must still
// count as Detour counts them, and the choice must stay the same.
TEST(PlatformNavAvoidance, WallsAtTheEdgeOfReachCountAsInDetour) {
    NavAvoidance ours(kCircles, kSegments);
    const NavAvoidance::Params p = CrowdParams();
    for (float vmax : {0.3f, 1.0f, 3.5f, 6.0f}) {
        const float reach = (vmax + 0.001f) * p.horizTime * 0.5f;
        for (float scale : {0.5f, 0.9f, 0.999f, 0.99999f, 1.0f, 1.00001f, 1.0001f, 1.001f, 1.1f}) {
            Case c{};
            c.radius = 0.5f;
            c.vmax = vmax;
            c.dvel[2] = vmax;
            c.vel[2] = vmax;
            const float z = reach * scale;
            c.segments.push_back({-2.0f, 0, z, 2.0f, 0, z});
            const Chosen want = Detour(c, p);
            const Chosen got = Ours(ours, c, p);
            EXPECT_EQ(std::memcmp(want.nvel, got.nvel, sizeof want.nvel), 0) << "vmax " << vmax << " scale " << scale;
            EXPECT_EQ(want.samples, got.samples);
        }
    }
}

// With an even number of divisions every ring still has all its points, each
// weighed once (Detour's pattern leaves one unset there, so it is not compared).
TEST(PlatformNavAvoidance, EvenDivisionsMakeWholeRings) {
    NavAvoidance ours(kCircles, kSegments);
    for (int divs : {2, 4, 8}) {
        for (int rings : {1, 3}) {
            NavAvoidance::Params p;
            p.adaptiveDivs = divs;
            p.adaptiveRings = rings;
            p.adaptiveDepth = 1;
            Case c{};
            c.vmax = 3.0f;
            c.dvel[0] = 3.0f;
            // Every point lies within reach, so each one is weighed.
            const Chosen got = Ours(ours, c, p);
            EXPECT_EQ(got.samples, 1 + divs * rings) << divs << " divisions, " << rings << " rings";
            // Nothing in the way: the point nearest the wish, straight ahead.
            EXPECT_FLOAT_EQ(got.nvel[0], 3.0f);
            EXPECT_FLOAT_EQ(got.nvel[2], 0.0f);
        }
    }
}
