#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <gtest/gtest.h>

#include "Platform/Navigation/NavCorners.h"
#include "Platform/Navigation/NavCorridor.h"
#include "Platform/Navigation/NavMesh.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;

namespace {

constexpr int kPathPolys = 256;
constexpr float kExtents[3] = {2.0f, 4.0f, 2.0f};

struct Corners {
    int count = 0;
    float verts[8 * 3] = {};
    unsigned char flags[8] = {};
    dtPolyRef polys[8] = {};
};

::testing::AssertionResult Same(const Corners& want, const Corners& got) {
    if (want.count != got.count)
        return ::testing::AssertionFailure() << want.count << " corners from Detour, " << got.count << " ours";
    for (int i = 0; i < want.count; ++i) {
        if (std::memcmp(want.verts + i * 3, got.verts + i * 3, sizeof(float) * 3) != 0 ||
            want.flags[i] != got.flags[i] || want.polys[i] != got.polys[i])
            return ::testing::AssertionFailure()
                   << "corner " << i << ": Detour (" << want.verts[i * 3] << ", " << want.verts[i * 3 + 2] << ") flags "
                   << int(want.flags[i]) << ", ours (" << got.verts[i * 3] << ", " << got.verts[i * 3 + 2] << ") flags "
                   << int(got.flags[i]);
    }
    return ::testing::AssertionSuccess();
}

// A corridor and the path it was set to, kept to be asked again after carving.
struct Walk {
    std::vector<dtPolyRef> path;
    float pos[3];
    float target[3];
};

class PlatformNavCorners : public PlatformWorld {
protected:
    void SetUp() override {
        std::vector<NavMeshBox> boxes = {NavMeshBox::Make({0, -0.5f, 0}, {60, 1, 60}, true, {}, "ground")};
        // Walls of several sizes, so that paths turn, squeeze and cross tile borders.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-25, 25), size(0.5f, 6), yaw(0, 3.1415927f);
        for (int i = 0; i < 24; ++i) {
            const glm::quat turn = i % 2 ? glm::angleAxis(yaw(rng), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
            boxes.push_back(NavMeshBox::Make({at(rng), 1, at(rng)}, {size(rng), 2, size(rng)}, false, turn, "wall"));
        }
        const NavMeshBuildResult result = NavMesh::Current().Build({}, boxes);
        ASSERT_TRUE(result) << result.error;
    }

    static Corners Detour(dtNavMeshQuery& q, const dtQueryFilter& filter, const Walk& w, int max) {
        dtPathCorridor c;
        c.init(kPathPolys);
        c.reset(w.path[0], w.pos);
        c.setCorridor(w.target, w.path.data(), static_cast<int>(w.path.size()));
        Corners out;
        out.count = c.findCorners(out.verts, out.flags, out.polys, max, &q, &filter);
        return out;
    }

    static Corners Ours(const dtNavMeshQuery& q, const Walk& w, int max, bool startInside = false) {
        Corners out;
        out.count = NavCorners::Find(q, w.pos, w.target, w.path.data(), static_cast<int>(w.path.size()), out.verts,
                                     out.flags, out.polys, max, startInside);
        return out;
    }
};

} // namespace

// The crowd's corners must be exactly Detour's: along many random corridors, from
// points on their first polygon (where the cheap clamp applies), off it (where it
// must not), from where the corridor step says it left the corridor inside its
// first polygon (where no clamp is needed), with few and many corners asked, and
// on corridors whose polygons were carved away afterwards.
TEST_F(PlatformNavCorners, FindsExactlyTheCornersDetourFinds) {
    NavMesh& mesh = NavMesh::Current();
    dtNavMeshQuery& q = *mesh.Query();
    const dtQueryFilter& filter = mesh.Filter();
    std::mt19937 rng(20261230u);
    std::uniform_real_distribution<float> at(-29, 29), step(0.05f, 1.5f), off(-1.5f, 1.5f);

    NavCorridorMove move(64);
    std::vector<Walk> kept;
    int turning = 0;
    int inside = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const float from[3] = {at(rng), 0, at(rng)};
        const float to[3] = {at(rng), 0, at(rng)};
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        q.findNearestPoly(from, kExtents, &filter, &startRef, start);
        q.findNearestPoly(to, kExtents, &filter, &endRef, end);
        if (!startRef || !endRef) continue;
        dtPolyRef path[kPathPolys];
        int n = 0;
        q.findPath(startRef, endRef, start, end, &filter, path, &n, kPathPolys);
        if (n == 0) continue;

        dtPathCorridor corridor;
        corridor.init(kPathPolys);
        corridor.reset(startRef, start);
        corridor.setCorridor(end, path, n);
        // Walk the corridor towards its corners, comparing at every step.
        bool stepInside = false;
        for (int k = 0; k < 12 && corridor.getPathCount() > 0; ++k) {
            Walk w;
            w.path.assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
            dtVcopy(w.pos, corridor.getPos());
            dtVcopy(w.target, corridor.getTarget());
            for (int max : {1, 2, 4, 8}) {
                const Corners want = Detour(q, filter, w, max);
                ASSERT_TRUE(Same(want, Ours(q, w, max))) << "trial " << trial << " step " << k << " max " << max;
                if (max == 4 && want.count > 1) ++turning;
            }
            if (stepInside) {
                ASSERT_TRUE(Same(Detour(q, filter, w, 4), Ours(q, w, 4, true))) << "trial " << trial << " step " << k;
                ++inside;
            }
            // The same corridor seen from a point off its first polygon.
            Walk astray = w;
            astray.pos[0] += off(rng);
            astray.pos[2] += off(rng);
            ASSERT_TRUE(Same(Detour(q, filter, astray, 4), Ours(q, astray, 4))) << "trial " << trial << " astray";
            if (k == 0 && kept.size() < 400) kept.push_back(w);

            Corners next = Ours(q, w, 4);
            if (next.count == 0) break;
            float dir[3];
            dtVsub(dir, next.verts, w.pos);
            const float len = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
            if (len < 1e-4f) break;
            const float s = std::min(step(rng), len) / len;
            const float moved[3] = {w.pos[0] + dir[0] * s, w.pos[1], w.pos[2] + dir[2] * s};
            move.Move(corridor, moved, &q, &filter, mesh.Revision(), &stepInside);
        }
    }
    // Most corridors must turn, or the funnel is hardly tried.
    EXPECT_GT(turning, 1500);
    EXPECT_GT(inside, 2000);

    // Obstacles carved across the kept corridors take some of their polygons away.
    std::uniform_real_distribution<float> radius(0.5f, 3);
    for (int i = 0; i < 30; ++i) {
        NavObstacleVolume v;
        v.shape = NavMeshObstacleShape::Cylinder;
        v.center = glm::vec3(at(rng), 0.5f, at(rng));
        v.radius = radius(rng);
        v.height = 2.0f;
        mesh.AddObstacle(v);
    }
    ASSERT_TRUE(mesh.ApplyObstacleChanges());
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_TRUE(Same(Detour(q, filter, kept[i], 4), Ours(q, kept[i], 4))) << "carved corridor " << i;
}
