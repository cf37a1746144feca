/*
 * Throws rocks in a small bullet world and checks the flight, the landing markers and the blast.
 * Each test places units, calls the fixture's throw helper and steps frames until the rock is
 * gone, then reads health or markers. A rock destroys itself when it lands or hits something, so
 * its end is watched through a Ref, which turns false once the object dies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BulletWorld.h"
#include "Bullets/Rocket.h"
#include "Platform/Template.h"
#include "Platform/Time.h"

using namespace Vorad;
using namespace BulletTesting;
using Bullets::Rocket;

namespace {

class Rockets : public ::testing::Test {
protected:
    // The shipped rock, thrown by team -1 from the origin to `to`.
    Rocket* Throw(glm::vec3 to, float speed, float range, float damage = 40) {
        // The start is one unit above the ground, so a throw at a ground point also drops by 1.
        // The returned pointer dangles once the rock lands; callers that run that long hold a Ref.
        auto* object = Platform::Instantiate("Bullets/Rock", {0, 1, 0}, glm::quat(1, 0, 0, 0));
        auto* rock = object->GetComponent<Rocket>();
        rock->speed = speed;
        rock->lifetime = 0;
        rock->TeamID = -1;
        rock->Damage = damage;
        rock->Range = range;
        rock->SetEndPoint(to);
        return rock;
    }
    BulletWorld w;
};

TEST_F(Rockets, LandAfterOneOverSpeedSecondsWithTheMarkerFilled) {
    // Without a collider the rock cannot hit it on the way: only the landing counts.
    auto* target = w.Unit(1, {8, 0, 0}, 0.5f, 100, false);

    Rocket* rock = Throw({8, 0, 0}, 0.5f, 2);
    // Taken now because the rock's own fields cannot be read after it is gone.
    Platform::Ref<Platform::Transform> inner(rock->hittingGroundInnerSprite);
    Platform::Ref<Platform::Transform> outer(rock->hittingGroundOuterSprite);
    ASSERT_TRUE(inner && outer) << "the template names its markers";

    double landedAt = -1;
    glm::vec3 innerAtLanding(0), outerAtLanding(0);
    // The scales are copied inside the damage event, since both markers are destroyed by the time
    // the loop below ends.
    target->Damaged.Subscribe([&] {
        landedAt = Platform::Time::TimeSinceStart();
        innerAtLanding = inner->LocalScale();
        outerAtLanding = outer->LocalScale();
    });
    // The markers are checked after one frame, and the flight is timed from here.
    w.world.Frames(1);
    const double thrownAt = Platform::Time::TimeSinceStart();
    EXPECT_EQ(inner->Parent(), nullptr) << "left in the world";
    EXPECT_EQ(outer->Parent(), nullptr);
    EXPECT_EQ(inner->Position(), glm::vec3(8, 0, 0));
    // The outer marker spans the blast's diameter: range 2 gives a scale of 4.
    EXPECT_EQ(outer->LocalScale(), glm::vec3(4));

    Platform::Ref<Rocket> alive(rock);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 200));
    // A speed of 0.5 means 1 / 0.5 = 2 s of flight, give or take one and a half frames.
    EXPECT_NEAR(landedAt - thrownAt, 2.0, 1.5 / 60);
    EXPECT_EQ(innerAtLanding, outerAtLanding);
    // Distance counts from the body's edge: (2 - 0 + 0.5) / 2 = 1.25 of the damage, so 50 is lost.
    EXPECT_FLOAT_EQ(target->CurrentHealth(), 100 - 40 * 1.25f) << "more than full inside the body";
    EXPECT_FALSE(inner);
    EXPECT_FALSE(outer);
}

TEST_F(Rockets, FlyAnArcRaisedByHalfTheHeightAtTheMiddle) {
    Rocket* rock = Throw({10, 0, 0}, 0.5f, 1);
    rock->height = 6;
    const glm::vec3 start(0, 1, 0); // where Throw puts it
    float progress = rock->NormalizedProgress();
    // The small margin keeps a rounding error just below 0.5 from costing another frame past the
    // middle.
    while (progress < 0.5f - 1e-4f) {
        w.world.Frames(1);
        progress = rock->NormalizedProgress();
    }
    const glm::vec3 middle = rock->transform()->Position();
    // The straight line is taken at the measured progress, so only the arc's lift is left in the
    // difference: 6 / 2 = 3.
    const glm::vec3 straight = glm::mix(start, glm::vec3(10, 0, 0), progress);
    EXPECT_NEAR(middle.x, straight.x, 0.05f);
    EXPECT_NEAR(middle.y - straight.y, 3, 0.05f);
    EXPECT_NEAR(rock->hittingGroundInnerSprite->LocalScale().x, progress * 2, 1e-4f);
    // At the top the arc itself is level, so the direction left is that of the line from (0, 1, 0)
    // to (10, 0, 0).
    EXPECT_NEAR(glm::length(rock->transform()->Forward() - glm::normalize(glm::vec3(10, -1, 0))), 0, 0.01f)
        << "along the curve, tilted by the drop from the throwing height";
}

TEST_F(Rockets, BlastSparesTheThrowersTeamAndFallsOffWithDistance) {
    // Collider-less, so that only the landing touches them.
    auto* atCentre = w.Unit(1, {12, 0, 0}, 0.5f, 100, false);
    // The body's edge is 1.5 - 0.5 = 1 away, half of range 2, so half of 40 is dealt. The team
    // mate is nearer still and the last unit lies beyond the range.
    auto* edge1Away = w.Unit(2, {12, 0, 1.5f}, 0.5f, 100, false);
    auto* sameTeam = w.Unit(-1, {12, 0, -1}, 0.5f, 100, false);
    auto* far = w.Unit(1, {12, 0, 5}, 0.5f, 100, false);
    Rocket* rock = Throw({12, 0, 0}, 1, 2);
    Platform::Ref<Rocket> alive(rock);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 200));
    EXPECT_NEAR(atCentre->CurrentHealth(), 100 - 40 * 1.25f, 1e-3f);
    EXPECT_NEAR(edge1Away->CurrentHealth(), 100 - 40 * 0.5f, 1e-3f);
    EXPECT_EQ(sameTeam->CurrentHealth(), 100);
    EXPECT_EQ(far->CurrentHealth(), 100);
}

TEST_F(Rockets, HitWhatTheyMeetOnTheWay) {
    auto* inTheWay = w.Unit(1, {3, 1, 0});
    auto* atTheEnd = w.Unit(1, {12, 0, 0}, 0.5f, 100, false);
    Rocket* rock = Throw({12, 0, 0}, 0.5f, 1);
    rock->height = 0; // a flat throw at body height
    Platform::Ref<Rocket> alive(rock);
    ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 200));
    // A direct hit deals the plain 40, without the blast's distance factor.
    EXPECT_FLOAT_EQ(inTheWay->CurrentHealth(), 60);
    EXPECT_EQ(atTheEnd->CurrentHealth(), 100) << "it never landed";
}

// The markers live apart from the rock: either may go first.
TEST_F(Rockets, MarkersAndRockMayBeDestroyedInAnyOrder) {
    for (bool markerFirst : {false, true}) {
        Rocket* rock = Throw({8, 0, 0}, 0.5f, 1);
        // Ten frames are a small part of the 2 s flight, so the rock is still in the air with its
        // markers out.
        w.world.Frames(10);
        Platform::Ref<Platform::Transform> inner(rock->hittingGroundInnerSprite);
        Platform::Ref<Platform::Transform> outer(rock->hittingGroundOuterSprite);
        Platform::Ref<Rocket> alive(rock);
        if (markerFirst) {
            Platform::DestroyImmediate(inner->gameObject());
            Platform::DestroyImmediate(outer->gameObject());
            ASSERT_TRUE(w.world.RunUntil([&] { return !alive; }, 200)) << "it still lands";
        } else {
            // Here the rock never lands, so its destruction alone has to take the markers along.
            Platform::DestroyImmediate(rock->gameObject());
            w.world.Frames(1);
        }
        EXPECT_FALSE(inner);
        EXPECT_FALSE(outer);
    }
}

} // namespace
