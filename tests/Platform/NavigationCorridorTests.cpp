/*
 * Checks NavCorridorMove with Detour itself as the reference. The first test drives pairs of
 * corridors in lockstep: both start from the same path, one is moved by
 * dtPathCorridor::movePosition and the other by NavCorridorMove::Move, and Same compares position,
 * target and path after each step. The second test builds the mesh at two heights and holds
 * FlatHeight against getPolyHeight. In both tests one mover outlives a change of the mesh, so its
 * answers have to follow the revision passed in.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <gtest/gtest.h>

#include "Platform/Navigation/NavCorridor.h"
#include "Platform/Navigation/NavMesh.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;

namespace {

// The most findPath may write. Corridors get room for one more, 65, because one kind of walk
// inserts an extra polygon.
constexpr int kPathPolys = 64;
// Half extents: the search reaches 4 up and down, so a start at height 3 with no deck beneath it
// still finds the ground at 0.
constexpr float kExtents[3] = {2.0f, 4.0f, 2.0f};

::testing::AssertionResult Same(const dtPathCorridor& want, const dtPathCorridor& got) {
    // Compares bits, not values: a NaN matches the same NaN, while 0 and -0 differ.
    if (std::memcmp(want.getPos(), got.getPos(), sizeof(float) * 3) != 0)
        return ::testing::AssertionFailure() << "Detour at (" << want.getPos()[0] << ", " << want.getPos()[1] << ", "
                                             << want.getPos()[2] << "), ours at (" << got.getPos()[0] << ", "
                                             << got.getPos()[1] << ", " << got.getPos()[2] << ")";
    if (std::memcmp(want.getTarget(), got.getTarget(), sizeof(float) * 3) != 0)
        return ::testing::AssertionFailure() << "targets differ";
    // Has to come before the loop, which indexes both paths by Detour's count.
    if (want.getPathCount() != got.getPathCount())
        return ::testing::AssertionFailure()
               << want.getPathCount() << " polygons from Detour, " << got.getPathCount() << " ours";
    for (int i = 0; i < want.getPathCount(); ++i)
        if (want.getPath()[i] != got.getPath()[i]) return ::testing::AssertionFailure() << "polygon " << i << " differs";
    return ::testing::AssertionSuccess();
}

using PlatformNavCorridor = PlatformWorld;

} // namespace

// A corridor moved by our step must be exactly where Detour's movePosition takes
// it, with the same path, over flat ground, a slope and a deck, across tile
// borders and walls, for corridors of one, two and more polygons and for one
// whose first polygon comes again further on; and again after carving.
TEST_F(PlatformNavCorridor, MovesAsDetourMovesIt) {
    // The ground's top is at 0 and the deck's at 2.8 + 0.2 = 3. The ramp climbs 3 over 8: its top
    // is about 1.51 at x = 0, so about 3.01 at the deck's edge, x = 4, and about 0.01 at x = -4,
    // meeting both floors.
    std::vector<NavMeshBox> boxes = {
        NavMeshBox::Make({0, -0.5f, 0}, {30, 1, 30}, true, {}, "ground"),
        NavMeshBox::Make({8, 2.8f, 0}, {8, 0.4f, 8}, true, {}, "deck"),
        NavMeshBox::Make({0, 1.3f, 0}, {9, 0.4f, 3}, true, glm::angleAxis(std::atan2(3.0f, 8.0f), glm::vec3(0, 0, 1)),
                         "ramp"),
        NavMeshBox::Make({-8, 0.2f, 8}, {6, 0.4f, 6}, true, glm::angleAxis(0.2f, glm::vec3(1, 0, 0)), "tilt")};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(-14, 14), size(0.5f, 3), unit(0, 1);
    for (int i = 0; i < 12; ++i)
        boxes.push_back(NavMeshBox::Make({at(rng), 1, at(rng)}, {size(rng), 2, size(rng)}, false, {}, "wall"));
    NavMesh& mesh = NavMesh::Current();
    const NavMeshBuildResult result = mesh.Build({}, boxes);
    ASSERT_TRUE(result) << result.error;
    // Still used after the carve below, so applying obstacles must leave this query object in
    // place.
    dtNavMeshQuery& q = *mesh.Query();
    const dtQueryFilter& filter = mesh.Filter();
    NavCorridorMove move(16);

    int stayed = 0;
    int crossed = 0;
    for (int round = 0; round < 2; ++round) {
        for (int walk = 0; walk < 150; ++walk) {
            const float from[3] = {at(rng), unit(rng) < 0.3f ? 3.0f : 0.0f, at(rng)};
            const float to[3] = {at(rng), 0, at(rng)};
            dtPolyRef fromRef = 0, toRef = 0;
            float fromPos[3], toPos[3];
            q.findNearestPoly(from, kExtents, &filter, &fromRef, fromPos);
            q.findNearestPoly(to, kExtents, &filter, &toRef, toPos);
            if (!fromRef || !toRef) continue;
            std::vector<dtPolyRef> path(kPathPolys);
            int n = 0;
            q.findPath(fromRef, toRef, fromPos, toPos, &filter, path.data(), &n, kPathPolys);
            if (n <= 0) continue;
            path.resize(static_cast<size_t>(n));
            // Short corridors, and one that comes back to where it starts.
            const int kind = walk % 5;
            if (kind == 1) path.resize(1);
            if (kind == 2 && path.size() > 2) path.resize(2);
            // Puts the first polygon in again at index 2: A B C becomes A B A C, and A B becomes A
            // B A.
            if (kind == 3 && path.size() > 1) path.insert(path.begin() + std::min<size_t>(2, path.size()), path[0]);
            dtPathCorridor want, got;
            ASSERT_TRUE(want.init(kPathPolys + 1));
            ASSERT_TRUE(got.init(kPathPolys + 1));
            for (dtPathCorridor* c : {&want, &got}) {
                // Sets the position, which setCorridor does not; setCorridor then replaces the
                // one-polygon path and the target.
                c->reset(path[0], fromPos);
                c->setCorridor(toPos, path.data(), static_cast<int>(path.size()));
            }
            std::uniform_real_distribution<float> step(-0.6f, 0.6f);
            for (int i = 0; i < 40; ++i) {
                // Points into the reference corridor, so npos is worked out before either corridor
                // moves and both get the same goal.
                const float* p = want.getPos();
                // Mostly small steps, some long ones, some that leave the mesh.
                const float scale = i % 7 == 0 ? 8.0f : 1.0f;
                // Long steps reach 0.6 * 8 = 4.8 along x and z; the height is never scaled.
                const float npos[3] = {p[0] + step(rng) * scale, p[1] + step(rng), p[2] + step(rng) * scale};
                const dtPolyRef first = want.getFirstPoly();
                const bool w = want.movePosition(npos, &q, &filter);
                const bool g = move.Move(got, npos, &q, &filter, mesh.Revision());
                // Stops at the first difference, since every later step would start from corridors
                // already apart.
                ASSERT_EQ(w, g);
                ASSERT_TRUE(Same(want, got)) << "round " << round << " walk " << walk << " step " << i;
                (want.getFirstPoly() == first ? stayed : crossed)++;
            }
        }
        if (round == 1) break;
        NavObstacleVolume block;
        block.center = glm::vec3(-3, 0.5f, -3);
        block.halfExtents = glm::vec3(2, 3, 2);
        mesh.AddObstacle(block);
        // Without a real change the second round would only walk the same mesh again.
        ASSERT_TRUE(mesh.ApplyObstacleChanges());
    }
    // Walks without a polygon or path are skipped, so these floors, out of at most 2 * 150 * 40 =
    // 12000 steps, keep the test from passing with little compared.
    EXPECT_GT(stayed, 1000);
    EXPECT_GT(crossed, 100);

    // Not a place to go to, or a corridor on no polygon: as Detour does.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    dtPolyRef ref = 0;
    float pos[3];
    const float centre[3] = {-12, 0, -12};
    q.findNearestPoly(centre, kExtents, &filter, &ref, pos);
    ASSERT_NE(ref, 0u);
    const float nowhere[3] = {nan, 0, 1};
    const float near[3] = {pos[0] + 0.1f, pos[1], pos[2]};
    // A real reference, the same with one bit flipped, and Detour's null reference, each with both
    // goals: six cases in which the return values must agree too.
    for (dtPolyRef start : {ref, ref ^ 0x40000000u, dtPolyRef(0)}) {
        for (const float* npos : {nowhere, near}) {
            dtPathCorridor want, got;
            ASSERT_TRUE(want.init(4));
            ASSERT_TRUE(got.init(4));
            want.reset(start, pos);
            got.reset(start, pos);
            ASSERT_EQ(want.movePosition(npos, &q, &filter), move.Move(got, npos, &q, &filter, mesh.Revision()));
            EXPECT_TRUE(Same(want, got)) << "from polygon " << start;
        }
    }
}

// Heights kept for flat polygons must not outlive the mesh they were read from:
// a mesh built again at another height has polygons under the same numbers.
TEST_F(PlatformNavCorridor, FlatHeightsFollowTheMeshRevision) {
    NavMesh& mesh = NavMesh::Current();
    // Lives outside the loop so that heights kept from the first build are still there when the
    // second is asked for.
    NavCorridorMove move(64);
    const float centre[3] = {0.3f, 0, 0.2f};
    dtPolyRef lowRef = 0;
    float lowHeight = 0;
    for (float top : {0.0f, 1.5f}) {
        // The box is 1 high, so a centre at top - 0.5 puts its surface at 0, then at 1.5.
        const std::vector<NavMeshBox> ground = {NavMeshBox::Make({0, top - 0.5f, 0}, {12, 1, 12}, true, {}, "ground")};
        ASSERT_TRUE(mesh.Build({}, ground));
        dtNavMeshQuery& q = *mesh.Query();
        dtPolyRef ref = 0;
        float pos[3];
        const float probe[3] = {centre[0], top, centre[2]};
        q.findNearestPoly(probe, kExtents, &mesh.Filter(), &ref, pos);
        ASSERT_NE(ref, 0u);
        float h = -1;
        ASSERT_TRUE(move.FlatHeight(ref, mesh.Revision(), *q.getAttachedNavMesh(), h));
        float want = -1;
        ASSERT_TRUE(dtStatusSucceed(q.getPolyHeight(ref, pos, &want)));
        EXPECT_EQ(h, want) << "ground at " << top;
        if (top == 0.0f) {
            lowRef = ref;
            lowHeight = h;
        } else {
            // The premise of the test: under another number, a stale height would never be looked
            // up and the revision would go untested.
            EXPECT_EQ(ref, lowRef) << "the rebuilt mesh was to reuse the polygon's number";
            EXPECT_NE(h, lowHeight);
        }
    }
}
