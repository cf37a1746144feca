/*
 * Exercises ray casts, sphere overlaps and shape pair tests against box, sphere and capsule
 * shapes, mostly at and just past the exact point of touching. The fixture places objects in a
 * fresh world and queries them through the static Physics calls. Queries work on stored poses: a
 * new collider is found at once, but a later change of transform or layer counts from the next
 * sync, so tests that move something must sync before asking again. ComputeWorldShape reads the
 * live transform instead, which makes it the reference that query results are compared with.
 * Warnings land in a static buffer that the fixture clears.
 */
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>

#include "Platform/AssetError.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/Layers.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Physics/WorldShape.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "TestWorld.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::vector<std::string>& Warnings() {
    static std::vector<std::string> lines;
    return lines;
}

void Capture(LogLevel level, std::string_view line) {
    if (level >= LogLevel::Warning) Warnings().emplace_back(line);
}

// Turns about the vertical axis, in degrees; a positive angle swings +Z towards +X, so Yaw(90)
// maps (0, 0, 1) to (1, 0, 0).
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class PlatformPhysicsQueries : public ::testing::Test {
protected:
    PlatformPhysicsQueries() {
        Warnings().clear();
        Log::SetSink(&Capture);
    }
    ~PlatformPhysicsQueries() override { Log::SetSink(nullptr); }

    GameObject* Place(const std::string& name, const glm::vec3& at, const char* layer) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->SetLayer(Layers::NameToLayer(layer));
        return o;
    }
    // Size is the full edge length, not the half extent: a depth of 0.5 centred at z = 5 puts the
    // near face at 4.75. The pose is set before the collider is added, so tests can query it
    // without a sync.
    BoxCollider* Wall(const std::string& name, const glm::vec3& at, const glm::vec3& size, float yaw = 0,
                      const char* layer = "Wall") {
        GameObject* o = Place(name, at, layer);
        o->transform()->SetRotation(Yaw(yaw));
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    SphereCollider* Ball(const std::string& name, const glm::vec3& at, float radius, const char* layer = "Actor") {
        auto* c = Place(name, at, layer)->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        return c;
    }

    TestWorld world{false};
    const uint32_t walls = Layers::GetMask("Wall");
};

TEST_F(PlatformPhysicsQueries, RayIsStoppedByAWallBoxTurnedAnyWay) {
    BoxCollider* wall = Wall("Wall", {0, 0.5f, 5}, {4, 1, 0.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 100, walls, hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_FLOAT_EQ(hit.distance, 4.75f);
    ExpectNear(hit.point, {0, 0.5f, 4.75f});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 4.7f, walls, hit)) << "too short";
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, -1}, 100, walls, hit)) << "wall behind";
    EXPECT_FALSE(Physics::Raycast({2.1f, 0.5f, 0}, {0, 0, 1}, 100, walls, hit)) << "passes beside";
    // Along the wall's length from the side, with a direction that is not unit length.
    ASSERT_TRUE(Physics::Raycast({-10, 0.5f, 5}, {3, 0, 0}, 100, walls, hit));
    EXPECT_FLOAT_EQ(hit.distance, 8);
    ExpectNear(hit.normal, {-1, 0, 0});

    // A quarter turn: the wall now runs along the ray.
    wall->transform()->SetRotation(Yaw(90));
    // Without the sync the query would still see the unturned wall. Once turned, the wall spans z
    // 3 to 7 and x -0.25 to 0.25, which gives the distances 3 and 9.75 below.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 100, walls, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-4);
    ASSERT_TRUE(Physics::Raycast({-10, 0.5f, 5}, {1, 0, 0}, 100, walls, hit));
    EXPECT_NEAR(hit.distance, 9.75f, 1e-4);

    // Turned 45 degrees: the face is met at half its thickness over cos 45, facing the ray.
    wall->transform()->SetRotation(Yaw(45));
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 100, walls, hit));
    EXPECT_NEAR(hit.distance, 5 - 0.25f * std::sqrt(2.0f), 1e-4);
    // Both horizontal components are sqrt(0.5) in size; their signs are pinned afterwards, by the
    // check that z faces the ray and by the product with the wall's own -Z axis.
    ExpectNear(glm::abs(hit.normal), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
    EXPECT_LT(hit.normal.z, 0);
    EXPECT_NEAR(glm::dot(hit.normal, wall->transform()->Rotation() * glm::vec3(0, 0, -1)), 1, 1e-4);

    // Line of sight as the actors cast it: horizontal, at height 0.5, as long as the distance.
    const glm::vec3 from(-3, 0.5f, 0), to(3, 0.5f, 10);
    // Leaving out y keeps the ray level. Here flat is (6, 0, 10), about 11.66 long, and halfway
    // along it the ray passes x = 0, z = 5, the centre of the wall.
    const glm::vec3 flat = glm::vec3(to.x - from.x, 0, to.z - from.z);
    EXPECT_TRUE(Physics::Raycast(from, glm::normalize(flat), glm::length(flat), walls, hit));
    wall->gameObject()->SetActive(false);
    // Deactivating the object removes the wall from queries at once, without a sync.
    EXPECT_FALSE(Physics::Raycast(from, glm::normalize(flat), glm::length(flat), walls, hit));
}

TEST_F(PlatformPhysicsQueries, RaySkipsLayersOutsideTheMaskAndTriggersUnlessAskedFor) {
    SphereCollider* actor = Ball("Actor", {0, 0, 3}, 0.5f);
    SphereCollider* zone = Ball("Zone", {0, 0, 1.5f}, 0.5f, "Trigger");
    zone->SetTrigger(true);
    BoxCollider* wall = Wall("Wall", {0, 0, 6}, {2, 2, 1});
    RaycastHit hit;
    // Along the ray the zone starts at 1, the actor at 2.5 and the wall at 5.5, so the collider
    // returned shows which nearer ones the query skipped.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, walls, hit));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, walls | Layers::GetMask("Actor"), hit));
    EXPECT_EQ(hit.collider, actor);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider, actor) << "triggers are left out by default";
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, Physics::AllLayers, hit, true));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, Layers::GetMask("Ground"), hit));

    // A layer change counts from the next sync.
    wall->gameObject()->SetLayer(Layers::NameToLayer("PassThrough"));
    // The stored layer is still Wall, so the old mask finds it until the sync takes over the new
    // one.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, walls, hit));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, walls, hit));

    std::vector<RaycastHit> hits;
    // The return value is the number of hits, and the list is sorted by distance. The wall still
    // counts because AllLayers covers its new layer too.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50, Physics::AllLayers, hits, true), 3);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, zone);
    EXPECT_EQ(hits[1].collider, actor);
    EXPECT_EQ(hits[2].collider, wall);
    EXPECT_FLOAT_EQ(hits[2].distance, 5.5f);
}

TEST_F(PlatformPhysicsQueries, NearestOfManyAgreesWithTestingEveryCollider) {
    // Cells of 1.5 are small against the boxes, which can be up to 7.5 long, so a collider can
    // reach over several cells and must still be found.
    Physics::SetCellSize(1.5f);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-20, 20), size(0.1f, 2.5f), turn(0, 360), unit(-1, 1);
    std::vector<Collider*> all;
    for (int i = 0; i < 80; ++i) {
        // Heights are squeezed to -2..2 so that the nearly level rays below have a fair chance to
        // hit.
        const glm::vec3 at(pos(rng), pos(rng) * 0.1f, pos(rng));
        if (i % 3 == 0) {
            all.push_back(Wall("W" + std::to_string(i), at, {size(rng) * 3, size(rng), size(rng)}, turn(rng)));
        } else if (i % 3 == 1) {
            all.push_back(Ball("S" + std::to_string(i), at, size(rng)));
        } else {
            auto* c = Place("C" + std::to_string(i), at, "Actor")->AddComponent<CapsuleCollider>();
            c->SetRadius(size(rng) * 0.5f);
            c->SetHeight(size(rng) * 3);
            c->transform()->SetRotation(glm::angleAxis(glm::radians(turn(rng)), glm::normalize(glm::vec3(1, 0.3f, 0))));
            all.push_back(c);
        }
    }
    // The capsules are turned after their collider was added, so the queries need this sync to see
    // the final pose.
    Physics::SyncTransforms();
    int hitsSeen = 0;
    std::vector<RaycastHit> hits;
    for (int r = 0; r < 300; ++r) {
        const glm::vec3 origin(pos(rng) * 1.3f, unit(rng), pos(rng) * 1.3f);
        glm::vec3 dir(unit(rng), unit(rng) * 0.05f, unit(rng));
        // Every tenth ray runs exactly along z, with x and y zero: r = 10 gives +1 and r = 20
        // gives -1. Zero components are an edge case for stepping through cells, since the ray
        // never reaches a next cell on those axes.
        if (r % 10 == 0) dir = glm::vec3(0, 0, r % 20 ? 1 : -1); // along the cell edges too
        // Every fourth ray is unbounded, so the search has to end by itself when nothing is hit.
        const float maxDistance = r % 4 ? 60.0f : std::numeric_limits<float>::infinity();
        const glm::vec3 unitDir = dir / glm::length(dir);
        float best = std::numeric_limits<float>::infinity();
        const Collider* bestCollider = nullptr;
        for (Collider* c : all) {
            float t;
            glm::vec3 n;
            // Tests each shape directly with no cells involved, as the slow reference. The strict
            // comparison keeps the first of equal distances; later checks compare the distance and
            // whether anything was hit, not which collider it was.
            if (c->ComputeWorldShape().Raycast(origin, unitDir, maxDistance, t, n) && t < best) {
                best = t;
                bestCollider = c;
            }
        }
        RaycastHit hit;
        const bool found = Physics::Raycast(origin, dir, maxDistance, Physics::AllLayers, hit);
        ASSERT_EQ(found, bestCollider != nullptr) << "ray " << r;
        Physics::RaycastAll(origin, dir, maxDistance, Physics::AllLayers, hits);
        if (!found) {
            // The list is reused from ray to ray, so being empty here also shows that old hits
            // were cleared.
            EXPECT_TRUE(hits.empty());
            continue;
        }
        ++hitsSeen;
        EXPECT_NEAR(hit.distance, best, 1e-4) << "ray " << r;
        ExpectNear(hit.point, origin + unitDir * hit.distance, 1e-3f);
        EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4);
        ASSERT_FALSE(hits.empty());
        EXPECT_NEAR(hits.front().distance, best, 1e-4);
        for (size_t k = 1; k < hits.size(); ++k) EXPECT_LE(hits[k - 1].distance, hits[k].distance);
    }
    // Guards against a scene that the rays mostly miss, where the comparisons above would prove
    // little.
    EXPECT_GT(hitsSeen, 50);
}

TEST_F(PlatformPhysicsQueries, EqualDistancesGoToTheOlderColliderAndInsideStartsHitAtZero) {
    BoxCollider* older = Wall("Older", {0, 0, 5}, {1, 1, 1});
    // Same place and size as the first, so both are hit at 4.5 and only the order of creation can
    // decide.
    Wall("Younger", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, walls, hit));
    EXPECT_EQ(hit.collider, older);

    // The box spans z 4.5 to 5.5, so the ray starts inside. There is no entry face to report: the
    // distance is exactly 0 and the normal points back against the ray, although the nearest face
    // is the one at 5.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5.2f}, {0, 0, 1}, 10, walls, hit));
    EXPECT_EQ(hit.distance, 0);
    ExpectNear(hit.normal, {0, 0, -1});
    SphereCollider* ball = Ball("Ball", {20, 0, 0}, 1);
    ASSERT_TRUE(Physics::Raycast({20.5f, 0, 0}, {1, 0, 0}, 10, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(PlatformPhysicsQueries, OverlapSphereCountsTouchingAsOverlapping) {
    auto* capsule = Place("Capsule", {0, 0, 0}, "Actor")->AddComponent<CapsuleCollider>(); // segment y in [-0.5, 0.5]
    BoxCollider* box = Wall("Box", {10, 0, 0}, {2, 2, 2});
    BoxCollider* turned = Wall("Turned", {20, 0, 0}, {2, 2, 2}, 45);
    const float d = std::sqrt(0.5f);
    struct Case {
        const char* name;
        glm::vec3 center;
        float radius;
        Collider* expected;
    };
    // Touching rows put the sphere's centre exactly one radius from the surface. For the box
    // corner at (11, 1, 1) each axis moves 0.5 / sqrt(3), about 0.289, which makes a length of
    // 0.5. The turned box reaches sqrt(2), about 1.414, along x, so a sphere of radius 0.5 touches
    // its corner from x = 21.914. The apart rows add 0.002 or 0.01.
    const std::vector<Case> cases = {
        {"capsule side, touching", {1, 0, 0}, 0.5f, capsule},
        {"capsule side, just apart", {1.002f, 0, 0}, 0.5f, nullptr},
        {"capsule top cap, touching", {0, 1.5f, 0}, 0.5f, capsule},
        {"capsule top cap, just apart", {0, 1.502f, 0}, 0.5f, nullptr},
        {"capsule cap at an angle", {d, 0.5f + d, 0}, 0.5f, capsule},
        {"capsule cap at an angle, apart", {d + 0.002f, 0.502f + d, 0}, 0.5f, nullptr},
        {"ball inside the capsule", {0, 0.3f, 0}, 0.1f, capsule},
        {"box face, touching", {11.5f, 0, 0}, 0.5f, box},
        {"box face, just apart", {11.502f, 0, 0}, 0.5f, nullptr},
        {"box edge, touching", {11 + d * 0.5f, 0, 1 + d * 0.5f}, 0.5f, box},
        {"box edge, apart", {11.01f + d * 0.5f, 0, 1.01f + d * 0.5f}, 0.5f, nullptr},
        {"box corner, touching",
         {11 + 0.5f / std::sqrt(3.0f), 1 + 0.5f / std::sqrt(3.0f), 1 + 0.5f / std::sqrt(3.0f)},
         0.5f,
         box},
        {"box corner, apart",
         {11.01f + 0.5f / std::sqrt(3.0f), 1 + 0.5f / std::sqrt(3.0f), 1 + 0.5f / std::sqrt(3.0f)},
         0.5f,
         nullptr},
        {"turned box corner, touching", {20 + std::sqrt(2.0f) + 0.5f, 0, 0}, 0.5f, turned},
        {"turned box corner, apart", {20 + std::sqrt(2.0f) + 0.502f, 0, 0}, 0.5f, nullptr},
        {"zero radius on the face", {11, 0.5f, 0.5f}, 0, box},
    };
    std::vector<Collider*> found;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::OverlapSphere(c.center, c.radius, Physics::AllLayers, found);
        if (c.expected) {
            EXPECT_THAT(found, ElementsAre(c.expected));
        } else {
            EXPECT_TRUE(found.empty());
        }
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, Physics::AllLayers), c.expected != nullptr);
    }

    // Scale grows the capsule: radius by the wider horizontal axis, height by y.
    capsule->transform()->SetLocalScale({2, 2, 1});
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::CheckSphere({0, 3, 0}, 1.0f, Physics::AllLayers));
    EXPECT_FALSE(Physics::CheckSphere({0, 3.01f, 0}, 0.99f, Physics::AllLayers));
    EXPECT_TRUE(Physics::CheckSphere({2, 0, 0}, 1.0f, Physics::AllLayers));
    // Triggers only when asked for; the mask filters.
    capsule->SetTrigger(true);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1, Physics::AllLayers));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 1, Physics::AllLayers, true));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1, walls, true));
    // Several, in creation order.
    Physics::OverlapSphere({15, 0, 0}, 5, Physics::AllLayers, found, true);
    EXPECT_THAT(found, ElementsAre(box, turned));
}

TEST_F(PlatformPhysicsQueries, ShapesFollowTheirParentsPoseAndScale) {
    GameObject* parent = Place("Parent", {10, 0, 0}, "Default");
    parent->transform()->SetRotation(Yaw(90));
    // x and z share the scale 2, so the child's turn about y causes no shear and the result is
    // still a true box. Half extents: (0.5, 0.5, 1) times (2, 3, 2) gives (1, 1.5, 2).
    parent->transform()->SetLocalScale({2, 3, 2});
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    child->transform()->SetLocalRotation(Yaw(30));
    auto* box = child->AddComponent<BoxCollider>();
    box->SetCenter({1, 0.5f, 0});
    box->SetSize({1, 1, 2});
    // A value taken before the parent moves; it keeps the old place, which the checks after the
    // move depend on.
    const WorldShape shape = box->ComputeWorldShape();
    ExpectNear(shape.Center(), child->transform()->TransformPoint({1, 0.5f, 0}));
    ExpectNear(shape.HalfExtents(), {1, 1.5f, 2});
    ExpectNear(shape.Axis(2), child->transform()->Forward());
    EXPECT_TRUE(Physics::CheckSphere(shape.Center(), 0.1f, Physics::AllLayers));

    parent->transform()->SetPosition({-10, 0, 0});
    EXPECT_TRUE(Physics::CheckSphere(shape.Center(), 0.1f, Physics::AllLayers)) << "seen from the next sync";
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::CheckSphere(shape.Center(), 0.1f, Physics::AllLayers));
    EXPECT_TRUE(Physics::CheckSphere(box->ComputeWorldShape().Center(), 0.1f, Physics::AllLayers));
}

TEST_F(PlatformPhysicsQueries, OddArgumentsAndValuesAreReportedAndFindNothing) {
    Wall("Wall", {0, 0, 5}, {4, 1, 1});
    RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10, walls, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}, 10, walls, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, nan, walls, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1, walls, hit));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, -1, walls));
    // The five bad queries above leave a single line between them, and it is about a ray cast.
    ASSERT_EQ(Warnings().size(), 1u) << "reported once";
    EXPECT_THAT(Warnings()[0], HasSubstr("ray cast ignored"));

    // A collider whose object went to NaN is left out, not binned, and comes back.
    SphereCollider* lost = Ball("Lost", {30, 0, 0}, 1);
    lost->transform()->SetPosition({nan, 0, 0});
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::CheckSphere({30, 0, 0}, 1, Physics::AllLayers));
    EXPECT_THAT(Warnings().back(), HasSubstr("'Lost'"));
    lost->transform()->SetPosition({30, 0, 0});
    world.Frames(3);
    EXPECT_TRUE(Physics::CheckSphere({30, 0, 0}, 1, Physics::AllLayers));

    // Bad sizes from code keep the old value.
    lost->SetRadius(-2);
    lost->SetRadius(std::numeric_limits<float>::infinity());
    // Both calls are ignored: a negative and an infinite radius leave the 1 set by Ball.
    EXPECT_EQ(lost->Radius(), 1);
    Physics::SetCellSize(0);
    EXPECT_EQ(Physics::CellSize(), 4);
    EXPECT_THAT(Warnings().back(), HasSubstr("cell size"));
}

TEST_F(PlatformPhysicsQueries, TemplatesSetColliderFieldsAndBadValuesNameTheirPlace) {
    // Builds a template from JSON text in memory. Its name is what errors turn into a file path,
    // assets/Test/Collider.json, although the text never comes from a file.
    auto build = [](const char* text) {
        return Template("Test/Collider", std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)));
    };
    // The uniform scale of 2 applies to the colliders: the sphere's centre (0, 1, 0) lands at (5,
    // 2, 0) once the position is added, and its radius becomes 3. A contact mask may be a list of
    // names or a plain number; 128 is bit 7.
    const Template zone = build(R"({"name": "Zone", "layer": 10, "scale": 2, "components": [
        {"$type": "SphereCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 1.5, "contactLayers": ["Actor"]},
        {"$type": "BoxCollider", "size": [1, 2, 3]},
        {"$type": "CapsuleCollider", "radius": 0.25, "height": 3, "contactLayers": 128}]})");
    GameObject* o = Instantiate(zone, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    auto* sphere = o->GetComponent<SphereCollider>();
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_EQ(sphere->ContactLayers().value, Layers::GetMask("Actor"));
    const WorldShape shape = sphere->ComputeWorldShape();
    ExpectNear(shape.Center(), {5, 2, 0});
    EXPECT_FLOAT_EQ(shape.Radius(), 3);
    EXPECT_EQ(o->GetComponent<BoxCollider>()->Size(), glm::vec3(1, 2, 3));
    EXPECT_EQ(o->GetComponent<CapsuleCollider>()->ContactLayers().value, 128u);
    EXPECT_FALSE(o->GetComponent<BoxCollider>()->IsTrigger());

    // One wrong component and the error it has to raise. Rows with an empty path leave the JSON
    // path unchecked.
    struct Bad {
        const char* json;
        const char* path;
        const char* message;
    };
    const std::vector<Bad> bad = {
        {R"({"components": [{"$type": "SphereCollider", "radius": -1}]})", "/components/0/radius", "negative"},
        {R"({"components": [{"$type": "CapsuleCollider", "height": -2}]})", "/components/0/height", "negative"},
        {R"({"components": [{"$type": "BoxCollider", "size": [1, -1, 1]}]})", "/components/0/size/1", "negative"},
        {R"({"components": [{"$type": "BoxCollider", "size": [1, 1]}]})", "/components/0/size", "3 numbers"},
        {R"({"components": [{"$type": "SphereCollider", "contactLayers": ["Actor", "Nope"]}]})",
         "/components/0/contactLayers/1", "unknown physics layer 'Nope'"},
        {R"({"components": [{"$type": "SphereCollider", "contactLayers": "Actor"}]})", "/components/0/contactLayers",
         "list of layer names"},
        {R"({"components": [{"$type": "SphereCollider", "isTriger": true}]})", "", "isTriger"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.json);
        try {
            Instantiate(build(b.json));
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "assets/Test/Collider.json");
            if (*b.path) {
                EXPECT_EQ(e.JsonPath(), b.path);
            }
            EXPECT_THAT(e.what(), HasSubstr(b.message));
        }
    }
    // The 3 are the colliders of the good template, made before the loop; a build that throws must
    // leave none of its own registered.
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 3u) << "failed builds leave nothing behind";
}

// Shape pairs the trigger contacts rely on, at and just past touching.
TEST(PlatformPhysicsShapes, PairsOverlapUpToTouching) {
    const glm::quat none(1, 0, 0, 0);
    // The gap for the apart rows: small against the shapes, yet well above float rounding at these
    // sizes.
    const float e = 2e-3f;
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    const glm::quat tiltZ = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    const glm::quat tiltX = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    // The half segment leaves out the caps, so a capsule reaches halfSegment + r from its centre:
    // with 1 and 0.5 that is 1.5, and two end to end touch at 3.
    auto capsuleY = [](glm::vec3 c, float halfSegment, float r) {
        return WorldShape::Capsule(c - glm::vec3(0, halfSegment, 0), c + glm::vec3(0, halfSegment, 0), r);
    };
    // A cube of half extent 1 turned by 45 degrees reaches sqrt(2) along the axis it points an
    // edge at. So a turned box touches an upright one at 1 + sqrt(2), about 2.414, and two turned
    // ones touch at 2 * sqrt(2), about 2.828. In the crossed rows tiltZ puts an edge along z on
    // top of the lower box, and tiltX an edge along x under the upper one.
    const std::vector<Case> cases = {
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.5f, 0, 0}, 0.5f), true},
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.5f + e, 0, 0}, 0.5f), false},
        {"capsules side by side", capsuleY({0, 0, 0}, 1, 0.5f), capsuleY({1, 0.5f, 0}, 1, 0.5f), true},
        {"capsules side by side, apart", capsuleY({0, 0, 0}, 1, 0.5f), capsuleY({1 + e, 0.5f, 0}, 1, 0.5f), false},
        {"capsules end to end", capsuleY({0, 0, 0}, 1, 0.5f), capsuleY({0, 3, 0}, 1, 0.5f), true},
        {"capsules end to end, apart", capsuleY({0, 0, 0}, 1, 0.5f), capsuleY({0, 3 + e, 0}, 1, 0.5f), false},
        {"crossed capsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         WorldShape::Capsule({0, 1, -2}, {0, 1, 2}, 0.5f), true},
        {"crossed capsules, apart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         WorldShape::Capsule({0, 1 + e, -2}, {0, 1 + e, 2}, 0.5f), false},
        {"capsule against a box face", capsuleY({1.5f, 0, 0}, 1, 0.5f), WorldShape::Box({0, 0, 0}, {1, 1, 1}, none),
         true},
        {"capsule against a box face, apart", capsuleY({1.5f + e, 0, 0}, 1, 0.5f),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}, none), false},
        {"capsule cap on a box top", capsuleY({0, 2.5f, 0}, 1, 0.5f), WorldShape::Box({0, 0, 0}, {1, 1, 1}, none),
         true},
        {"capsule through a box", WorldShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}, none), true},
        {"lying capsule past a turned box's edge",
         WorldShape::Capsule({-5, 0, std::sqrt(2.0f) + 0.5f}, {5, 0, std::sqrt(2.0f) + 0.5f}, 0.5f),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}, Yaw(45)), true},
        {"lying capsule past a turned box's edge, apart",
         WorldShape::Capsule({-5, 0, std::sqrt(2.0f) + 0.5f + e}, {5, 0, std::sqrt(2.0f) + 0.5f + e}, 0.5f),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}, Yaw(45)), false},
        {"boxes face to face", WorldShape::Box({0, 0, 0}, {1, 1, 1}, none),
         WorldShape::Box({2, 0.5f, 0}, {1, 1, 1}, none), true},
        {"boxes apart", WorldShape::Box({0, 0, 0}, {1, 1, 1}, none), WorldShape::Box({2 + e, 0, 0}, {1, 1, 1}, none),
         false},
        {"turned box corner on a face", WorldShape::Box({0, 0, 0}, {1, 1, 1}, none),
         WorldShape::Box({1 + std::sqrt(2.0f), 0, 0}, {1, 1, 1}, Yaw(45)), true},
        {"turned box corner near a face", WorldShape::Box({0, 0, 0}, {1, 1, 1}, none),
         WorldShape::Box({1 + std::sqrt(2.0f) + e, 0, 0}, {1, 1, 1}, Yaw(45)), false},
        {"vertical edges touching", WorldShape::Box({0, 0, 0}, {1, 1, 1}, Yaw(45)),
         WorldShape::Box({0, 0, 2 * std::sqrt(2.0f)}, {1, 1, 1}, Yaw(45)), true},
        {"vertical edges apart", WorldShape::Box({0, 0, 0}, {1, 1, 1}, Yaw(45)),
         WorldShape::Box({0, 0, 2 * std::sqrt(2.0f) + e}, {1, 1, 1}, Yaw(45)), false},
        // Only the cross product of the two edges separates these.
        {"crossed edges touching", WorldShape::Box({0, 0, 0}, {1, 1, 1}, tiltZ),
         WorldShape::Box({0, 2 * std::sqrt(2.0f), 0}, {1, 1, 1}, tiltX), true},
        {"crossed edges apart", WorldShape::Box({0, 0, 0}, {1, 1, 1}, tiltZ),
         WorldShape::Box({0, 2 * std::sqrt(2.0f) + e, 0}, {1, 1, 1}, tiltX), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overlap must not depend on which shape asks, so each pair, mixed kinds included, is
        // tried in both orders.
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap);
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap);
    }
}

} // namespace
