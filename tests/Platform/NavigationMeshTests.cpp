#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include <DetourNavMeshQuery.h>
#include <glm/gtc/type_ptr.hpp>
#include <gmock/gmock.h>

#include "Platform/AssetError.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Navigation/NavMeshGeometry.h"
#include "Platform/Navigation/NavMeshObstacle.h"
#include "Platform/Navigation/NavigationSystem.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;
using ::testing::HasSubstr;

namespace {

// Ground whose top is at y = 0, centred on the origin.
NavMeshBox Ground(float size) { return NavMeshBox::Make({0, -0.5f, 0}, {size, 1, size}, true, {}, "ground"); }
NavMeshBox Wall(glm::vec3 center, glm::vec3 size, std::string name = "wall") {
    return NavMeshBox::Make(center, size, false, {}, std::move(name));
}

float TriangulatedArea(NavMesh& mesh) {
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    mesh.Triangulation(v, idx);
    float area = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec3 a = v[static_cast<size_t>(idx[i])], b = v[static_cast<size_t>(idx[i + 1])],
                        c = v[static_cast<size_t>(idx[i + 2])];
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

// Walkable area left of a square field after the agent radius (in whole cells) is
// kept from its edge and from square cutters.
float ExpectedArea(float field, const std::vector<float>& cutters, const NavMeshBuildSettings& s = {}) {
    const float r = std::ceil(s.agentRadius / s.cellSize) * s.cellSize;
    const float inner = field - 2 * r;
    float area = inner * inner;
    for (float side : cutters) area -= side * side + 4 * side * r + 3.14159f * r * r;
    return area;
}

float PathLength(const std::vector<glm::vec3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

using PlatformNavMesh = PlatformWorld;

TEST_F(PlatformNavMesh, TriangulationCoversTheGroundLessWallsAndTheAgentRadius) {
    NavMesh& mesh = NavMesh::Current();
    const std::array<NavMeshBox, 3> boxes = {Ground(20), Wall({-4, 1, 0}, {2, 2, 2}),
                                             // Lower than a step, yet a cutter: it cuts too.
                                             Wall({4, 0.1f, 4}, {3, 0.2f, 3}, "kerb")};
    const NavMeshBuildResult result = mesh.Build({}, boxes);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_GT(result.polygons, 0);

    std::vector<glm::vec3> v;
    std::vector<int> idx;
    mesh.Triangulation(v, idx);
    ASSERT_EQ(idx.size() % 3, 0u);
    for (int i : idx) ASSERT_TRUE(i >= 0 && i < static_cast<int>(v.size()));
    for (size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec3 c =
            (v[static_cast<size_t>(idx[i])] + v[static_cast<size_t>(idx[i + 1])] + v[static_cast<size_t>(idx[i + 2])]) /
            3.0f;
        EXPECT_NEAR(c.y, 0.0f, 0.25f);
        EXPECT_FALSE(std::abs(c.x + 4) < 1.2f && std::abs(c.z) < 1.2f) << "inside the wall at " << c.x << ", " << c.z;
        EXPECT_FALSE(std::abs(c.x - 4) < 1.7f && std::abs(c.z - 4) < 1.7f) << "on the kerb at " << c.x << ", " << c.z;
    }
    const float expected = ExpectedArea(20, {2, 3});
    EXPECT_NEAR(TriangulatedArea(mesh), expected, expected * 0.03f);
}

TEST_F(PlatformNavMesh, SamplePositionFindsTheNearestPointWithinTheDistanceOnly) {
    NavMesh& mesh = NavMesh::Current();
    const std::array<NavMeshBox, 2> boxes = {Ground(20), Wall({0, 1, 5}, {4, 2, 4})};
    ASSERT_TRUE(mesh.Build({}, boxes));
    struct Case {
        glm::vec3 point;
        float maxDistance;
        bool found;
        glm::vec3 expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The walkable edge keeps the radius in whole cells (0.6 m) from the field's edge and the wall.
    const std::vector<Case> cases = {
        {{1, 1, 1}, 1.5f, true, {1, 0, 1}},     // above the ground
        {{1, 1, 1}, 0.5f, false, {}},           // ...but not that close
        {{14, 0, 0}, 5.0f, true, {9.4f, 0, 0}}, // beyond the field
        {{14, 0, 0}, 4.0f, false, {}},
        {{0, 0, 4}, 2.0f, true, {0, 0, 2.4f}},   // inside the wall's footprint
        {{300, 0, 0}, 1e9f, true, {9.4f, 0, 0}}, // a huge search stays cheap
        {{1, 0, 1}, 0.01f, true, {1, 0, 1}},     // on the ground, at its true height
        {{nan, 0, 0}, 5.0f, false, {}},
        {{1, 0, 1}, -1.0f, false, {}},
        {{1, 0, 1}, nan, false, {}},
        {{1, 0, 1}, inf, true, {1, 0, 1}},
        // Either side of the half-metre box tried first, the same nearest point.
        {{9.8f, 0, 3}, 3.0f, true, {9.4f, 0, 3}},
        {{10.3f, 0, 3}, 3.0f, true, {9.4f, 0, 3}},
        {{10.3f, 0.3f, 3}, 1.0f, true, {9.4f, 0, 3}},
        {{10.3f, 0, 3}, 0.8f, false, {}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        hit.hit = !c.found;
        const bool found = mesh.SamplePosition(c.point, c.maxDistance, hit);
        EXPECT_EQ(found, c.found) << c.point.x << ", " << c.point.y << ", " << c.point.z << " within " << c.maxDistance;
        EXPECT_EQ(hit.hit, c.found);
        if (!found || !c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-3f);
        EXPECT_LE(hit.distance, c.maxDistance);
    }
}

// A sample started from an earlier hit's polygon must find what the full search
// finds, whether that polygon is the right one, next door, far off, carved away
// or from a mesh built before.
TEST_F(PlatformNavMesh, ASampleStartedFromAnEarlierPolygonFindsWhatTheSearchFinds) {
    NavMesh& mesh = NavMesh::Current();
    const std::array<NavMeshBox, 5> boxes = {
        Ground(20), Wall({-4, 1, 0}, {2, 2, 2}),
        // A deck over the ground: two layers of floor there.
        NavMeshBox::Make({6, 3, 6}, {4, 1, 4}, true, {}, "deck"),
        // A step and a slope: a point above the ground next to them can be nearer to them.
        NavMeshBox::Make({-2, 0.15f, -6}, {3, 0.3f, 3}, true, {}, "step"),
        NavMeshBox::Make({-5, 0, 6}, {6, 1, 4}, true, glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 0, 1)),
                         "slope")};
    ASSERT_TRUE(mesh.Build({}, boxes));
    struct Probe {
        glm::vec3 point;
        std::array<uint32_t, 3> hints; // its own polygon, one a little way off, one far away
    };
    std::vector<Probe> probes;
    NavMeshHit far;
    ASSERT_TRUE(mesh.SamplePosition({-8, 0, -8}, 1, far));
    // Heights: on the ground, a little above, higher, between the floors, on the deck.
    for (float y : {0.0f, 0.35f, 1.0f, 1.7f, 3.5f}) {
        for (float x = -9.7f; x < 9.8f; x += 0.45f) {
            for (float z = -9.7f; z < 9.8f; z += 0.45f) {
                NavMeshHit own, near;
                mesh.SamplePosition({x, y, z}, 3, own);
                mesh.SamplePosition({x + 0.5f, y, z + 0.3f}, 3, near);
                probes.push_back({{x, y, z}, {own.polygon, near.polygon, far.polygon}});
            }
        }
    }
    const auto check = [&](const char* when) {
        int answered = 0;
        for (const Probe& p : probes) {
            NavMeshHit expected;
            const bool found = mesh.SamplePosition(p.point, 3, expected);
            for (uint32_t hint : p.hints) {
                NavMeshHit hit;
                const bool got = mesh.SamplePosition(p.point, 3, hit, hint);
                EXPECT_EQ(got, found) << when << " at " << p.point.x << ", " << p.point.y << ", " << p.point.z;
                if (got != found) continue;
                EXPECT_EQ(hit.position, expected.position) << when << " at " << p.point.x << ", " << p.point.z;
                EXPECT_EQ(hit.distance, expected.distance);
                EXPECT_EQ(hit.polygon, expected.polygon);
                float nearest[3];
                const float at[3] = {p.point.x, p.point.y, p.point.z};
                if (mesh.NearestPolygonFrom(hint, at, nearest)) ++answered;
            }
        }
        return answered;
    };
    // Most points on open ground are told from their own or the next polygon.
    EXPECT_GT(check("as built"), static_cast<int>(probes.size()) / 2);

    // Carving takes polygons away and makes new ones under the old ids' tiles.
    NavObstacleVolume box;
    box.center = {1, 0, -3};
    box.halfExtents = {1.5f, 1, 1.5f};
    mesh.AddObstacle(box);
    ASSERT_TRUE(mesh.ApplyObstacleChanges());
    check("carved");

    const std::array<NavMeshBox, 2> other = {NavMeshBox::Make({1, -0.5f, 1}, {16, 1, 16}, true, {}, "ground"),
                                             Wall({3, 1, -2}, {3, 2, 1})};
    ASSERT_TRUE(mesh.Build({}, other));
    check("rebuilt");
}

// The nearest point by straight distance among the polygons Detour's box search hands
// over, in its order: what a sample must find.
struct StraightNearest final : dtPolyQuery {
    StraightNearest(const dtNavMeshQuery& q, const float* p) : query(q), point(p) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float c[3];
            query.closestPointOnPoly(refs[i], point, c, nullptr);
            double d = 0;
            for (int k = 0; k < 3; ++k) d += (double(c[k]) - point[k]) * (double(c[k]) - point[k]);
            if (d < best) {
                best = d;
                ref = refs[i];
                std::memcpy(nearest, c, sizeof c);
            }
        }
    }
    const dtNavMeshQuery& query;
    const float* point;
    double best = std::numeric_limits<double>::max();
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};
};

// The mesh's own nearest-polygon searches must answer as Detour's do, to the bit:
// on floors over floors, steps and slopes, at corners shared by several polygons
// (where the first met of equally near ones wins), and after carving moved the
// polygons they keep bounds and shapes for.
TEST_F(PlatformNavMesh, TheOwnNearestPolygonSearchesAnswerAsDetoursDo) {
    NavMesh& mesh = NavMesh::Current();
    const std::array<NavMeshBox, 5> boxes = {
        Ground(20), Wall({-4, 1, 0}, {2, 2, 2}), NavMeshBox::Make({6, 3, 6}, {4, 1, 4}, true, {}, "deck"),
        NavMeshBox::Make({-2, 0.15f, -6}, {3, 0.3f, 3}, true, {}, "step"),
        NavMeshBox::Make({-5, 0, 6}, {6, 1, 4}, true, glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 0, 1)),
                         "slope")};
    ASSERT_TRUE(mesh.Build({}, boxes));
    const std::array<std::array<float, 3>, 3> extents = {{{0.5f, 4, 0.5f}, {2, 4, 2}, {0.2f, 0.3f, 0.2f}}};
    const auto check = [&](const char* when) {
        std::vector<glm::vec3> points;
        // The polygons' corners and edge middles, and a grid between them.
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        mesh.Triangulation(vertices, indices);
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            for (size_t k = 0; k < 3; ++k) {
                const glm::vec3 a = vertices[static_cast<size_t>(indices[i + k])];
                const glm::vec3 b = vertices[static_cast<size_t>(indices[i + (k + 1) % 3])];
                points.push_back(a);
                points.push_back((a + b) * 0.5f);
                points.push_back(a + glm::vec3(0, 0.6f, 0));
            }
        for (float y : {0.0f, 0.4f, 1.7f, 3.5f})
            for (float x = -10.3f; x < 10.4f; x += 0.37f)
                for (float z = -10.3f; z < 10.4f; z += 0.41f) points.push_back({x, y, z});
        int found = 0;
        for (const glm::vec3& p : points) {
            for (const auto& e : extents) {
                dtPolyRef expected = 0;
                float want[3] = {0, 0, 0};
                mesh.Query()->findNearestPoly(&p.x, e.data(), &mesh.Filter(), &expected, want);
                float got[3] = {0, 0, 0};
                const uint32_t ref = mesh.NearestPolygon(&p.x, e.data(), got);
                ASSERT_EQ(ref, expected) << when << " at " << p.x << ", " << p.y << ", " << p.z << " within " << e[0];
                if (!ref) continue;
                ++found;
                ASSERT_EQ(std::memcmp(got, want, sizeof got), 0) << when << " at " << p.x << ", " << p.y << ", " << p.z;
            }
            // A sample's nearest point is the straight-line nearest of Detour's box.
            constexpr float kReach = 3;
            const float box[3] = {kReach, kReach, kReach};
            StraightNearest straight(*mesh.Query(), &p.x);
            mesh.Query()->queryPolygons(&p.x, box, &mesh.Filter(), &straight);
            NavMeshHit hit;
            const bool sampled = mesh.SamplePosition(p, kReach, hit);
            ASSERT_EQ(sampled, straight.ref && std::sqrt(straight.best) <= kReach) << when << " at " << p.x << ", " << p.z;
            if (!sampled) continue;
            EXPECT_EQ(hit.polygon, straight.ref) << when << " at " << p.x << ", " << p.y << ", " << p.z;
            EXPECT_EQ(std::memcmp(&hit.position.x, straight.nearest, sizeof straight.nearest), 0) << when;
        }
        EXPECT_GT(found, static_cast<int>(points.size()));
    };
    check("as built");
    NavObstacleVolume box;
    box.center = {1, 0, -3};
    box.halfExtents = {1.5f, 1, 1.5f};
    const int handle = mesh.AddObstacle(box);
    ASSERT_TRUE(mesh.ApplyObstacleChanges());
    check("carved");
    box.center = {3, 0, 2};
    mesh.UpdateObstacle(handle, box);
    ASSERT_TRUE(mesh.ApplyObstacleChanges());
    check("moved");
    const std::array<NavMeshBox, 2> other = {NavMeshBox::Make({1, -0.5f, 1}, {16, 1, 16}, true, {}, "ground"),
                                             Wall({3, 1, -2}, {3, 2, 1})};
    ASSERT_TRUE(mesh.Build({}, other));
    check("rebuilt");
    float nearest[3];
    const float nowhere[3] = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
    EXPECT_EQ(mesh.NearestPolygon(nowhere, extents[0].data(), nearest), 0u);
    mesh.Clear();
    const float origin[3] = {0, 0, 0};
    EXPECT_EQ(mesh.NearestPolygon(origin, extents[0].data(), nearest), 0u) << "no mesh";
}

// The last certain answer is given again for its point and for its nearest point
// from any hint, but only while the polygons it was found on stand.
TEST_F(PlatformNavMesh, AKeptNearestAnswerHoldsForItsOwnPointsOnTheSamePolygonsOnly) {
    NavMesh& mesh = NavMesh::Current();
    // Cut off from the ground: its polygons are never next to the points asked.
    const NavMeshBox island = NavMeshBox::Make({40, -0.5f, 0}, {4, 1, 4}, true, {}, "island");
    const auto build = [&](float groundTop) {
        const std::array<NavMeshBox, 2> boxes = {
            NavMeshBox::Make({0, groundTop - 0.5f, 0}, {20, 1, 20}, true, {}, "ground"), island};
        ASSERT_TRUE(mesh.Build({}, boxes));
    };
    const auto islandPolygon = [&] {
        NavMeshHit hit;
        EXPECT_TRUE(mesh.SamplePosition({40, 0, 0}, 1, hit));
        return hit.polygon;
    };
    // What the hint, however far, must come to: the plain search's answer.
    const auto expectSearched = [&](const glm::vec3& point, const char* when) {
        NavMeshHit expected, hit;
        const bool found = mesh.SamplePosition(point, 3, expected);
        ASSERT_EQ(mesh.SamplePosition(point, 3, hit, islandPolygon()), found) << when;
        EXPECT_EQ(hit.position, expected.position) << when;
        EXPECT_EQ(hit.polygon, expected.polygon) << when;
    };

    build(0.0f);
    const glm::vec3 point(2.3f, 0.4f, 1.7f);
    NavMeshHit own;
    ASSERT_TRUE(mesh.SamplePosition(point, 3, own));
    float nearest[3];
    ASSERT_EQ(mesh.NearestPolygonFrom(own.polygon, &point.x, nearest), own.polygon);
    EXPECT_EQ(glm::make_vec3(nearest), own.position);
    // Its nearest point is its own nearest point, on the same polygon.
    ASSERT_EQ(mesh.NearestPolygonFrom(islandPolygon(), &own.position.x, nearest), own.polygon);
    EXPECT_EQ(glm::make_vec3(nearest), own.position);
    // A point a float step away is not the kept one: that hint cannot tell it.
    const glm::vec3 beside(std::nextafter(own.position.x, 10.0f), own.position.y, own.position.z);
    EXPECT_EQ(mesh.NearestPolygonFrom(islandPolygon(), &beside.x, nearest), 0u);
    expectSearched(beside, "a step beside");

    // A hole carved where it was takes the answer away.
    NavObstacleVolume box;
    box.center = point;
    box.halfExtents = {1, 1, 1};
    const int handle = mesh.AddObstacle(box);
    ASSERT_TRUE(mesh.ApplyObstacleChanges());
    expectSearched(point, "carved");
    expectSearched(own.position, "carved");
    mesh.RemoveObstacle(handle);
    ASSERT_TRUE(mesh.ApplyObstacleChanges());

    // So does a build of other ground, though it numbers its polygons the same.
    build(0.3f);
    NavMeshHit higher;
    ASSERT_TRUE(mesh.SamplePosition(point, 3, higher));
    ASSERT_EQ(mesh.NearestPolygonFrom(higher.polygon, &point.x, nearest), higher.polygon);
    EXPECT_EQ(glm::make_vec3(nearest), higher.position);
    EXPECT_EQ(higher.polygon, own.polygon);
    build(0.0f);
    expectSearched(point, "built again");
    expectSearched(higher.position, "built again");
}

// Work kept from the polygons (agents' corners and walls) holds while the revision
// stands, so every change of the polygons must move it, and nothing else may.
TEST_F(PlatformNavMesh, TheRevisionMovesWithEveryChangeOfThePolygonsOnly) {
    NavMesh& mesh = NavMesh::Current();
    const std::array<NavMeshBox, 1> ground = {Ground(40)};
    NavObstacleVolume box;
    box.center = {12, 0, 12};
    int handle = 0;
    struct Step {
        const char* what;
        std::function<void()> run;
        bool changes;
    };
    const std::vector<Step> steps = {
        {"build", [&] { ASSERT_TRUE(mesh.Build({}, ground)); }, true},
        {"queries",
         [&] {
             NavMeshHit hit;
             std::vector<glm::vec3> corners;
             mesh.SamplePosition({1, 0, 1}, 1, hit);
             mesh.FindPath({-5, 0, -5}, {5, 0, 5}, corners);
         },
         false},
        {"an obstacle added, not yet applied", [&] { handle = mesh.AddObstacle(box); }, false},
        {"carved", [&] { EXPECT_TRUE(mesh.ApplyObstacleChanges()); }, true},
        {"nothing to apply", [&] { EXPECT_FALSE(mesh.ApplyObstacleChanges()); }, false},
        {"moved",
         [&] {
             box.center.x = -12;
             mesh.UpdateObstacle(handle, box);
             mesh.ApplyObstacleChanges();
         },
         true},
        {"removed",
         [&] {
             mesh.RemoveObstacle(handle);
             mesh.ApplyObstacleChanges();
         },
         true},
        {"built again", [&] { ASSERT_TRUE(mesh.Build({}, ground)); }, true},
        {"cleared", [&] { mesh.Clear(); }, true},
    };
    for (const Step& step : steps) {
        const uint64_t before = mesh.Revision();
        step.run();
        EXPECT_EQ(mesh.Revision() != before, step.changes) << step.what;
    }
}

// Answers are kept by revision: two meshes with the same history must still tell
// their polygons apart.
TEST_F(PlatformNavMesh, NoTwoMeshesShareARevision) {
    NavMesh first, second;
    EXPECT_EQ(first.Revision(), 0u) << "never built";
    const std::array<NavMeshBox, 1> ground = {Ground(20)};
    ASSERT_TRUE(first.Build({}, ground));
    ASSERT_TRUE(second.Build({}, ground));
    EXPECT_NE(first.Revision(), 0u);
    EXPECT_NE(first.Revision(), second.Revision());
    second.Clear();
    first.Clear();
    EXPECT_NE(first.Revision(), second.Revision()) << "cleared";
}

TEST_F(PlatformNavMesh, PathsGoRoundWallsAndRaysStopAtThem) {
    NavMesh& mesh = NavMesh::Current();
    const std::array<NavMeshBox, 2> boxes = {Ground(30), Wall({0, 1, 0}, {16, 2, 1})};
    ASSERT_TRUE(mesh.Build({}, boxes));

    std::vector<glm::vec3> corners;
    ASSERT_EQ(mesh.FindPath({0, 0, -5}, {0, 0, 5}, corners), NavPathStatus::Complete);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().z, -5, 0.01f);
    EXPECT_NEAR(corners.back().z, 5, 0.01f);
    bool aroundTheEnd = false;
    for (auto& c : corners) aroundTheEnd = aroundTheEnd || std::abs(c.x) >= 8.4f;
    EXPECT_TRUE(aroundTheEnd);
    EXPECT_GT(PathLength(corners), 2 * std::sqrt(8.5f * 8.5f + 5 * 5) - 0.5f);

    NavMeshHit hit;
    EXPECT_TRUE(mesh.Raycast({0, 0, -5}, {0, 0, 5}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.z, -1.0f, 0.25f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    EXPECT_NEAR(hit.distance, 4.0f, 0.25f);
    EXPECT_FALSE(mesh.Raycast({0, 0, -5}, {5, 0, -5}, hit));
    EXPECT_NEAR(hit.position.x, 5, 1e-3f);

    // Off the mesh entirely: nothing to go on.
    EXPECT_EQ(mesh.FindPath({100, 0, 0}, {0, 0, 5}, corners), NavPathStatus::Invalid);
    EXPECT_TRUE(corners.empty());
}

TEST_F(PlatformNavMesh, AWalledOffPointGetsAPartialPathToItsNearestReach) {
    NavMesh& mesh = NavMesh::Current();
    // A pen in the corner of the field, closed all round.
    const std::array<NavMeshBox, 5> boxes = {Ground(30), Wall({8, 1, 5}, {7, 2, 1}), Wall({8, 1, 11}, {7, 2, 1}),
                                             Wall({5, 1, 8}, {1, 2, 7}), Wall({11, 1, 8}, {1, 2, 7})};
    ASSERT_TRUE(mesh.Build({}, boxes));
    std::vector<glm::vec3> corners;
    EXPECT_EQ(mesh.FindPath({-10, 0, -10}, {8, 0, 8}, corners), NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    // It ends outside the pen, at the pen's wall.
    const glm::vec3 end = corners.back();
    EXPECT_FALSE(end.x > 5.5f && end.x < 10.5f && end.z > 5.5f && end.z < 10.5f);
    EXPECT_LT(glm::length(end - glm::vec3(8, 0, 8)), 5.0f);
}

TEST_F(PlatformNavMesh, BrokenInputIsReportedAndLeavesNoMesh) {
    NavMesh& mesh = NavMesh::Current();
    NavMeshBuildSettings badCell;
    badCell.cellSize = 0;
    NavMeshBuildSettings badSlope;
    badSlope.agentMaxSlope = 95;
    glm::mat4 broken(1.0f);
    broken[3][0] = std::numeric_limits<float>::quiet_NaN();
    NavMeshBox notFinite = Ground(20);
    notFinite.transform = broken;
    struct Case {
        const char* what;
        NavMeshBuildSettings settings;
        std::vector<NavMeshBox> boxes;
        const char* error;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"no geometry", {}, {}, "no geometry", nullptr},
        {"walls only", {}, {Wall({0, 1, 0}, {4, 2, 4})}, "none of the 1 boxes is walkable", nullptr},
        {"zero-size ground",
         {},
         {NavMeshBox::Make({}, {0, 0, 0}, true, {}, "flat")},
         "none of the 1",
         "'flat' has zero size"},
        {"ground of a line",
         {},
         {NavMeshBox::Make({}, {10, 0, 0}, true, {}, "line")},
         "none of the 1",
         "'line' has zero size"},
        {"not finite", {}, {notFinite}, "none of the 1", "not finite"},
        {"smaller than the agent", {}, {NavMeshBox::Make({}, {0.6f, 1, 0.6f}, true)}, "no walkable area", nullptr},
        {"bad cell size", badCell, {Ground(20)}, "cellSize", nullptr},
        {"bad slope", badSlope, {Ground(20)}, "agentMaxSlope", nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mesh.Build({}, std::array{Ground(20)})) << c.what;
        Logged().clear();
        const NavMeshBuildResult result = mesh.Build(c.settings, c.boxes);
        EXPECT_FALSE(result) << c.what;
        EXPECT_THAT(result.error, HasSubstr(c.error)) << c.what;
        EXPECT_TRUE(LoggedContains(c.error)) << c.what;
        if (c.warning) {
            ASSERT_EQ(result.warnings.size(), 1u) << c.what;
            EXPECT_THAT(result.warnings[0], HasSubstr(c.warning)) << c.what;
        }
        EXPECT_FALSE(mesh.IsBuilt()) << c.what;
        NavMeshHit hit;
        EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 5, hit)) << c.what;
    }

    // A flat ground box is a plane to walk on; a flat wall among good boxes is skipped.
    const std::vector<NavMeshBox> odd = {NavMeshBox::Make({}, {20, 0, 20}, true, {}, "plane"),
                                         Wall({0, 1, 0}, {4, 0, 4}, "sheet")};
    const NavMeshBuildResult result = mesh.Build({}, odd);
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_THAT(result.warnings[0], HasSubstr("'sheet' has zero size"));
    NavMeshHit hit;
    EXPECT_TRUE(mesh.SamplePosition({0, 0, 0}, 0.2f, hit));
}

TEST_F(PlatformNavMesh, ClearLeavesNothingAndABuildAfterItMatchesTheFirst) {
    NavMesh& mesh = NavMesh::Current();
    const std::array<NavMeshBox, 2> boxes = {Ground(20), Wall({0, 1, 0}, {2, 2, 6})};
    const NavMeshBuildResult first = mesh.Build({}, boxes);
    ASSERT_TRUE(first);
    const float area = TriangulatedArea(mesh);
    const uint64_t generation = mesh.Generation();

    mesh.Clear();
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_GT(mesh.Generation(), generation);
    NavMeshHit hit;
    EXPECT_FALSE(mesh.SamplePosition({5, 0, 5}, 5, hit));
    EXPECT_EQ(TriangulatedArea(mesh), 0);
    std::vector<glm::vec3> corners;
    EXPECT_EQ(mesh.FindPath({-5, 0, 0}, {5, 0, 0}, corners), NavPathStatus::Invalid);
    EXPECT_FALSE(mesh.Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    mesh.Clear(); // twice is fine

    const NavMeshBuildResult second = mesh.Build({}, boxes);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.polygons, first.polygons);
    EXPECT_FLOAT_EQ(TriangulatedArea(mesh), area);
    EXPECT_TRUE(mesh.SamplePosition({5, 0, 5}, 0.5f, hit));
}

TEST_F(PlatformNavMesh, SceneGeometryBuildsThroughWorldTransformsAndFollowsTheScene) {
    NavMesh& mesh = NavMesh::Current();
    Logged().clear();
    EXPECT_FALSE(mesh.Build());
    EXPECT_TRUE(LoggedContains("no NavMeshGeometry"));

    GameObject* ground = Make("Ground");
    ground->transform()->SetPosition({0, -1, 0});
    auto* g = ground->AddComponent<NavMeshGeometry>();
    g->size = {10, 1, 10};
    g->center = {0, 0.5f, 0};
    ground->transform()->SetLocalScale({2, 1, 2}); // 20 x 20, top at 0
    // A wall turned a quarter round: 8 long along z.
    GameObject* wall = Make("Wall");
    wall->transform()->SetPositionAndRotation({5, 1, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto* w = wall->AddComponent<NavMeshGeometry>();
    w->size = {8, 2, 1};
    w->walkable = false;
    // Disabled geometry is no input.
    GameObject* off = Make("Off");
    auto* o = off->AddComponent<NavMeshGeometry>();
    o->size = {4, 2, 4};
    o->walkable = false;
    o->SetEnabled(false);

    const NavMeshBuildResult result = mesh.Build();
    ASSERT_TRUE(result) << result.error;
    NavMeshHit hit;
    EXPECT_TRUE(mesh.SamplePosition({9, 0, 9}, 0.1f, hit));  // the scaled ground reaches here
    EXPECT_FALSE(mesh.SamplePosition({5, 0, 3}, 0.3f, hit)); // inside the turned wall
    EXPECT_TRUE(mesh.SamplePosition({3, 0, 5}, 0.1f, hit));  // where it would be unturned
    EXPECT_TRUE(mesh.SamplePosition({0, 0, 0}, 0.1f, hit));  // under the disabled one

    // The scene changes: the mesh follows at the next query.
    DestroyImmediate(wall);
    EXPECT_TRUE(mesh.SamplePosition({5, 0, 3}, 0.1f, hit));
    DestroyImmediate(ground);
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 1, hit));
    EXPECT_FALSE(mesh.IsBuilt());
    // Geometry that appears builds on its own too, with the settings of the last build.
    Make("Again")->AddComponent<NavMeshGeometry>()->size = {6, 1, 6};
    EXPECT_TRUE(mesh.SamplePosition({0, 0.5f, 0}, 0.1f, hit));
}

TEST_F(PlatformNavMesh, AnExplicitBuildIsKeptUntilCleared) {
    NavMesh& mesh = NavMesh::Current();
    ASSERT_TRUE(mesh.Build({}, std::array{Ground(20)}));
    // Scene geometry does not replace boxes given by hand...
    Make("Island")->AddComponent<NavMeshGeometry>()->size = {4, 1, 4};
    NavMeshHit hit;
    EXPECT_TRUE(mesh.SamplePosition({9, 0, 9}, 0.1f, hit));
    // ...until the mesh is cleared and the scene changes again.
    mesh.Clear();
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 1, hit));
    Make("Field")->AddComponent<NavMeshGeometry>()->size = {30, 1, 30};
    EXPECT_TRUE(mesh.SamplePosition({13, 0.5f, 13}, 0.1f, hit));
}

TEST_F(PlatformNavMesh, TemplatesSetNavigationFieldsAndBadValuesNameTheirPlace) {
    auto build = [](const std::string& text) {
        return Template("Test/Nav", std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)));
    };
    GameObject* unit = Instantiate(build(R"({"name": "Unit", "components": [
        {"$type": "NavMeshAgent", "speed": 5, "acceleration": 25, "radius": 0.4, "avoidancePriority": 0,
         "stoppingDistance": 0.5, "updateRotation": false},
        {"$type": "NavMeshObstacle", "shape": "Cylinder", "radius": 0.7, "height": 1.5, "carve": true},
        {"$type": "NavMeshGeometry", "size": [10, 1, 10], "center": [0, -0.5, 0], "walkable": true}]})"),
                                   glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(unit, nullptr);
    auto* agent = unit->GetComponent<NavMeshAgent>();
    EXPECT_EQ(agent->speed, 5);
    EXPECT_EQ(agent->acceleration, 25);
    EXPECT_FLOAT_EQ(agent->radius, 0.4f);
    EXPECT_EQ(agent->avoidancePriority, 0);
    EXPECT_FALSE(agent->updateRotation);
    auto* obstacle = unit->GetComponent<NavMeshObstacle>();
    EXPECT_EQ(obstacle->shape, NavMeshObstacleShape::Cylinder);
    EXPECT_TRUE(obstacle->carve);
    EXPECT_EQ(unit->GetComponent<NavMeshGeometry>()->center, glm::vec3(0, -0.5f, 0));

    struct Bad {
        const char* json;
        const char* path;
    };
    const std::vector<Bad> bad = {
        {R"({"$type": "NavMeshAgent", "avoidancePriority": 100})", "/components/0/avoidancePriority"},
        {R"({"$type": "NavMeshAgent", "avoidancePriority": -1})", "/components/0/avoidancePriority"},
        {R"({"$type": "NavMeshAgent", "speed": -2})", "/components/0/speed"},
        {R"({"$type": "NavMeshAgent", "radius": 0})", "/components/0/radius"},
        {R"({"$type": "NavMeshAgent", "spede": 2})", ""},
        {R"({"$type": "NavMeshGeometry", "size": [1, -1, 1]})", "/components/0/size"},
        {R"({"$type": "NavMeshGeometry", "size": [1, 1]})", "/components/0/size"},
        {R"({"$type": "NavMeshObstacle", "shape": "Sphere"})", "/components/0/shape"},
        {R"({"$type": "NavMeshObstacle", "radius": -1})", "/components/0/radius"},
    };
    for (const Bad& b : bad) {
        try {
            Instantiate(build(std::string(R"({"name": "Broken", "components": [)") + b.json + "]}"));
            ADD_FAILURE() << "accepted " << b.json;
        } catch (const AssetError& e) {
            EXPECT_THAT(e.File(), HasSubstr("Test/Nav")) << b.json;
            if (*b.path) {
                EXPECT_EQ(e.JsonPath(), b.path) << b.json;
            }
        }
    }
}

TEST_F(PlatformNavMesh, BuildSettingsReadFromAssetsAreChecked) {
    ReadContext context{"Parameters/Navigation"};
    NavMeshBuildSettings settings;
    const nlohmann::json good = nlohmann::json::parse(R"({"agentRadius": 0.3, "tileSize": 32})");
    JsonRead<NavMeshBuildSettings>::Read(good, settings, context, "");
    EXPECT_FLOAT_EQ(settings.agentRadius, 0.3f);
    EXPECT_EQ(settings.tileSize, 32);
    EXPECT_FLOAT_EQ(settings.cellSize, 0.2f);
    for (const char* text : {R"({"tileSize": 4})", R"({"agentMaxSlope": 90})", R"({"cellHeight": 0})",
                             R"({"maxObstacles": 0})", R"({"tileSize": 250})"}) {
        NavMeshBuildSettings s;
        EXPECT_THROW(JsonRead<NavMeshBuildSettings>::Read(nlohmann::json::parse(text), s, context, ""), AssetError)
            << text;
    }
}

} // namespace
