#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include "Platform/Navigation/NavBoundary.h"
#include "Platform/Navigation/NavMesh.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;

namespace {

constexpr float kExtents[3] = {2.0f, 4.0f, 2.0f};

::testing::AssertionResult Same(const dtLocalBoundary& want, const NavBoundary& got) {
    if (std::memcmp(want.getCenter(), got.Center(), sizeof(float) * 3) != 0)
        return ::testing::AssertionFailure() << "centres differ";
    if (want.getSegmentCount() != got.SegmentCount())
        return ::testing::AssertionFailure()
               << want.getSegmentCount() << " segments from Detour, " << got.SegmentCount() << " ours";
    for (int i = 0; i < want.getSegmentCount(); ++i)
        if (std::memcmp(want.getSegment(i), got.Segment(i), sizeof(float) * 6) != 0)
            return ::testing::AssertionFailure() << "segment " << i << " differs";
    return ::testing::AssertionSuccess();
}

using PlatformNavBoundary = PlatformWorld;

} // namespace

// Agents' walls must be exactly Detour's, nearest first, also once obstacles have
// been carved into ground whose walls were kept from before: the kept walls of a
// polygon must not outlive the mesh revision they were read at.
TEST_F(PlatformNavBoundary, HoldsTheWallsDetourFindsAlsoAfterCarving) {
    std::vector<NavMeshBox> boxes = {NavMeshBox::Make({0, -0.5f, 0}, {50, 1, 50}, true, {}, "ground")};
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-22, 22), size(0.5f, 5), range(1, 8);
    for (int i = 0; i < 20; ++i)
        boxes.push_back(NavMeshBox::Make({at(rng), 1, at(rng)}, {size(rng), 2, size(rng)}, false, {}, "wall"));
    NavMesh& mesh = NavMesh::Current();
    const NavMeshBuildResult result = mesh.Build({}, boxes);
    ASSERT_TRUE(result) << result.error;
    dtNavMeshQuery& q = *mesh.Query();
    const dtQueryFilter& filter = mesh.Filter();

    // As many slots as a crowd has: walls read before the carving are still kept
    // when it is asked again.
    NavBoundary::Walls walls(1024);
    struct Probe {
        float pos[3];
        float range;
    };
    std::vector<Probe> probes;
    // Half of them next to the tile border at x = 0.6, where a tile carved on one
    // side changes the walls of polygons on the other, which keep their numbers.
    std::uniform_real_distribution<float> border(-1, 3);
    for (int i = 0; i < 600; ++i) probes.push_back({{i % 2 ? border(rng) : at(rng), 0, at(rng)}, range(rng)});

    int walled = 0;
    int gone = 0;
    // Round 0's boundaries are kept to be checked after the carving.
    std::vector<dtLocalBoundary> keptWant(probes.size());
    std::vector<NavBoundary> keptGot(probes.size());
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < probes.size(); ++i) {
            const Probe& p = probes[i];
            dtPolyRef ref = 0;
            float nearest[3];
            q.findNearestPoly(p.pos, kExtents, &filter, &ref, nearest);
            dtLocalBoundary fresh;
            NavBoundary freshOurs;
            dtLocalBoundary& want = round == 0 ? keptWant[i] : fresh;
            NavBoundary& got = round == 0 ? keptGot[i] : freshOurs;
            want.update(ref, nearest, p.range, &q, &filter);
            got.Update(ref, nearest, p.range, q, filter, mesh.Revision(), walls);
            ASSERT_TRUE(Same(want, got)) << "round " << round << " at (" << p.pos[0] << ", " << p.pos[2] << ")";
            ASSERT_EQ(want.isValid(&q, &filter), got.IsValid(q, filter));
            if (got.SegmentCount() > 0) ++walled;
        }
        if (round == 1) break;
        // The walls of each start polygon, read last, so that they are still kept.
        std::vector<dtPolyRef> starts;
        for (const Probe& p : probes) {
            dtPolyRef ref = 0;
            float nearest[3];
            q.findNearestPoly(p.pos, kExtents, &filter, &ref, nearest);
            const float* segs = nullptr;
            walls.Get(ref, mesh.Revision(), q, filter, segs);
            starts.push_back(ref);
        }
        // Carve a strip on the left of the border: the tiles on its right keep their
        // polygons, but not all of their walls.
        NavObstacleVolume strip;
        strip.center = glm::vec3(-0.3f, 0.5f, 0);
        strip.halfExtents = glm::vec3(0.3f, 1, 20);
        mesh.AddObstacle(strip);
        ASSERT_TRUE(mesh.ApplyObstacleChanges());
        // Boundaries found before the carving lose polygons as Detour's do.
        for (size_t i = 0; i < keptWant.size(); ++i) {
            const bool valid = keptWant[i].isValid(&q, &filter);
            ASSERT_EQ(valid, keptGot[i].IsValid(q, filter)) << "kept boundary " << i;
            if (!valid) ++gone;
        }
        // Polygons that kept their numbers are read again where their walls changed.
        for (dtPolyRef ref : starts) {
            float fresh[NavBoundary::kMaxSegmentsPerPoly * 6];
            int n = 0;
            q.getPolyWallSegments(ref, &filter, fresh, nullptr, &n, NavBoundary::kMaxSegmentsPerPoly);
            const float* kept = nullptr;
            ASSERT_EQ(walls.Get(ref, mesh.Revision(), q, filter, kept), n);
            ASSERT_EQ(std::memcmp(kept, fresh, sizeof(float) * 6 * static_cast<size_t>(n)), 0) << "polygon " << ref;
        }
    }
    EXPECT_GT(walled, 600);
    EXPECT_GT(gone, 0);
}

// The polygons round an agent must be Detour's local neighbourhood in its order:
// on open ground across tile borders, where a search reaches more polygons than
// it keeps or queues, and on a deck over the ground reached by a ramp, where
// polygons of the two floors overlap. The shared overlap table must not answer
// for polygons of an earlier revision.
TEST_F(PlatformNavBoundary, FindsThePolygonsDetourFindsRoundAnAgent) {
    const NavMeshBox ground = NavMeshBox::Make({0, -0.5f, 0}, {30, 1, 30}, true, {}, "ground");
    struct Case {
        const char* name;
        std::vector<NavMeshBox> boxes;
    };
    std::vector<Case> cases;
    {
        Case walled{"walls", {ground}};
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> at(-13, 13), size(0.5f, 4);
        for (int i = 0; i < 25; ++i)
            walled.boxes.push_back(NavMeshBox::Make({at(rng), 1, at(rng)}, {size(rng), 2, size(rng)}, false, {}, "wall"));
        cases.push_back(walled);
    }
    cases.push_back({"deck",
                     {ground, NavMeshBox::Make({8, 2.8f, 0}, {8, 0.4f, 8}, true, {}, "deck"),
                      NavMeshBox::Make({0, 1.3f, 0}, {9, 0.4f, 3}, true,
                                       glm::angleAxis(std::atan2(3.0f, 8.0f), glm::vec3(0, 0, 1)), "ramp"),
                      NavMeshBox::Make({9, 1, -9}, {2, 2, 2}, false, {}, "post")}});
    // The deck first: its overlaps, kept in a table shared by both meshes, must not
    // answer for the polygons that carry the same numbers in the next mesh.
    std::reverse(cases.begin(), cases.end());
    NavBoundary::Walls walls(64);
    const float ranges[] = {0.0f, 0.5f, 1.5f, 3.0f, 6.0f, 40.0f};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh& mesh = NavMesh::Current();
        const NavMeshBuildResult result = mesh.Build({}, c.boxes);
        ASSERT_TRUE(result) << result.error;
        dtNavMeshQuery& q = *mesh.Query();
        const dtQueryFilter& filter = mesh.Filter();
        int full = 0;
        int bothFloors = 0;
        for (int round = 0; round < 2; ++round) {
            for (float x = -14.5f; x < 14.6f; x += 0.7f) {
                for (float z = -14.5f; z < 14.6f; z += 0.7f) {
                    for (float y : {0.0f, 3.0f}) {
                        const float at[3] = {x, y, z};
                        dtPolyRef ref = 0;
                        float nearest[3];
                        q.findNearestPoly(at, kExtents, &filter, &ref, nearest);
                        if (!ref) continue;
                        const float range = ranges[static_cast<int>((x + z) * 10 + 1000) % 6];
                        dtPolyRef want[NavBoundary::kMaxPolys];
                        int wantCount = 0;
                        q.findLocalNeighbourhood(ref, nearest, range, &filter, want, nullptr, &wantCount,
                                                 NavBoundary::kMaxPolys);
                        NavBoundary got;
                        got.Update(ref, nearest, range, q, filter, mesh.Revision(), walls);
                        ASSERT_EQ(wantCount, got.PolyCount()) << "at (" << x << ", " << y << ", " << z << ") range "
                                                              << range << " round " << round;
                        bool low = false, high = false;
                        for (int i = 0; i < wantCount; ++i) {
                            ASSERT_EQ(want[i], got.Poly(i)) << "polygon " << i << " at (" << x << ", " << z << ")";
                            const dtMeshTile* tile = nullptr;
                            const dtPoly* poly = nullptr;
                            mesh.Query()->getAttachedNavMesh()->getTileAndPolyByRefUnsafe(want[i], &tile, &poly);
                            const float h = tile->verts[poly->verts[0] * 3 + 1];
                            if (h < 0.5f) low = true;
                            if (h > 2.5f) high = true;
                        }
                        if (wantCount == NavBoundary::kMaxPolys) ++full;
                        if (low && high) ++bothFloors;
                    }
                }
            }
            if (round == 1) break;
            // New polygons where old ones were, some under the same numbers: nothing
            // read before may answer for them.
            NavObstacleVolume block;
            block.center = glm::vec3(5, 0.5f, 0);
            block.halfExtents = glm::vec3(1.5f, 3, 1.5f);
            mesh.AddObstacle(block);
            ASSERT_TRUE(mesh.ApplyObstacleChanges());
        }
        EXPECT_GT(full, 0);
        if (std::string(c.name) == "deck") {
            EXPECT_GT(bothFloors, 0);
        }
    }

    // Not a polygon, or not a place: nothing, as Detour gives.
    NavMesh& mesh = NavMesh::Current();
    dtNavMeshQuery& q = *mesh.Query();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float places[2][3] = {{1, 0, 1}, {nan, 0, 1}};
    for (const float* p : places) {
        dtPolyRef ref = 0;
        float nearest[3];
        q.findNearestPoly(places[0], kExtents, &mesh.Filter(), &ref, nearest);
        for (dtPolyRef r : {ref, ref ^ 0x40000000u, 0xffffffffu}) {
            NavBoundary got;
            got.Update(r, p, 2, q, mesh.Filter(), mesh.Revision(), walls);
            dtPolyRef want[NavBoundary::kMaxPolys];
            int wantCount = 0;
            q.findLocalNeighbourhood(r, p, 2, &mesh.Filter(), want, nullptr, &wantCount, NavBoundary::kMaxPolys);
            EXPECT_EQ(wantCount, got.PolyCount()) << "polygon " << r;
        }
    }
}

// Whether two polygons overlap is kept by their numbers; a mesh built again with
// its deck elsewhere reuses the numbers for other polygons, and what was kept for
// the first must not answer for them.
TEST_F(PlatformNavBoundary, KeptOverlapsFollowTheMeshRevision) {
    NavBoundary::Walls walls(4096);
    int changed = 0;
    std::vector<std::pair<dtPolyRef, dtPolyRef>> pairs;
    std::vector<bool> before;
    for (float deckX : {-6.0f, 6.0f}) {
        const std::vector<NavMeshBox> boxes = {
            NavMeshBox::Make({0, -0.5f, 0}, {24, 1, 24}, true, {}, "ground"),
            NavMeshBox::Make({deckX, 2.8f, 0}, {6, 0.4f, 6}, true, {}, "deck")};
        NavMesh& mesh = NavMesh::Current();
        ASSERT_TRUE(mesh.Build({}, boxes));
        const dtNavMesh& nav = *mesh.Query()->getAttachedNavMesh();
        // Every pair of polygons the mesh has, by number.
        std::vector<dtPolyRef> refs;
        for (int t = 0; t < nav.getMaxTiles(); ++t) {
            const dtMeshTile* tile = nav.getTile(t);
            if (!tile || !tile->header) continue;
            for (int p = 0; p < tile->header->polyCount; ++p) refs.push_back(nav.getPolyRefBase(tile) | dtPolyRef(p));
        }
        const auto direct = [&](dtPolyRef a, dtPolyRef b) {
            const dtMeshTile* ta = nullptr;
            const dtMeshTile* tb = nullptr;
            const dtPoly* pa = nullptr;
            const dtPoly* pb = nullptr;
            nav.getTileAndPolyByRefUnsafe(a, &ta, &pa);
            nav.getTileAndPolyByRefUnsafe(b, &tb, &pb);
            float va[DT_VERTS_PER_POLYGON * 3], vb[DT_VERTS_PER_POLYGON * 3];
            for (int k = 0; k < pa->vertCount; ++k) dtVcopy(&va[k * 3], &ta->verts[pa->verts[k] * 3]);
            for (int k = 0; k < pb->vertCount; ++k) dtVcopy(&vb[k * 3], &tb->verts[pb->verts[k] * 3]);
            return dtOverlapPolyPoly2D(va, pa->vertCount, vb, pb->vertCount);
        };
        if (pairs.empty()) {
            for (dtPolyRef a : refs)
                for (dtPolyRef b : refs)
                    if (a != b) pairs.emplace_back(a, b);
            for (const auto& [a, b] : pairs) before.push_back(walls.Overlap(a, b, mesh.Revision(), nav));
            continue;
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto [a, b] = pairs[i];
            if (!nav.isValidPolyRef(a) || !nav.isValidPolyRef(b)) continue;
            const bool want = direct(a, b);
            ASSERT_EQ(want, walls.Overlap(a, b, mesh.Revision(), nav)) << "polygons " << a << " and " << b;
            if (want != before[i]) ++changed;
        }
    }
    // The fixture is only worth something where the answers changed.
    EXPECT_GT(changed, 0);
}
