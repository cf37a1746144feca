/*
 * Walks an object along x and checks which points its trail keeps: when one is recorded, when a
 * new strip begins so that a jump is not drawn as a streak, and when points leave by age or by
 * capacity. The fixture moves the object and then runs a frame, so each point shows the position
 * after the move. Emission, time scale and the active state are changed between walks, and the
 * point list is read after them.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "Platform/Rendering/TrailRenderer.h"
#include "Platform/Template.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;

namespace {

// An object walking along x by `step` a frame, with a trail recording every frame.
class RenderingTrails : public PlatformTests::PlatformWorld {
protected:
    RenderingTrails() {
        walker = Make("Walker");
        trail = walker->AddComponent<TrailRenderer>();
        // No minimum distance and a long life: unless a test changes these, neither filter removes
        // a point during its short walk.
        trail->minVertexDistance = 0;
        trail->time = 10;
    }

    // Moves first and runs the frame after, so from x = 0 the first point lies at 0.1, not at 0.
    // With 0 frames nothing moves and no time passes.
    void Walk(int frames) {
        for (int i = 0; i < frames; ++i) {
            walker->transform()->SetPosition(walker->transform()->Position() + glm::vec3(step, 0, 0));
            Frame();
        }
    }
    void JumpTo(float x) { walker->transform()->SetPosition({x, 0, 0}); }

    // Joined neighbours never lie further apart than one frame's walk.
    void ExpectNoStreak() const {
        for (size_t i = 1; i < trail->PointCount(); ++i) {
            if (trail->Point(i).startsStrip) continue;
            // The extra 1% allows for rounding, which grows at positions such as 100.
            EXPECT_LE(glm::distance(trail->Point(i - 1).position, trail->Point(i).position), step * 1.01f)
                << "points " << i - 1 << " and " << i << " are joined";
        }
    }
    size_t StripStarts() const {
        size_t n = 0;
        for (size_t i = 0; i < trail->PointCount(); ++i) n += trail->Point(i).startsStrip ? 1 : 0;
        return n;
    }

    const float step = 0.1f;
    GameObject* walker = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(RenderingTrails, RecordsOnePointAFrameWhileEmitting) {
    Walk(5);
    ASSERT_EQ(trail->PointCount(), 5u);
    EXPECT_TRUE(trail->Point(0).startsStrip);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(trail->Point(i).position.x, step * static_cast<float>(i + 1), 1e-5);
    EXPECT_LT(trail->Point(0).time, trail->Point(4).time);
    EXPECT_EQ(StripStarts(), 1u);

    // Standing still adds nothing once a minimum distance is set.
    trail->minVertexDistance = 0.05f;
    // The walker still stands on its last point, so the distance is 0 and below 0.05.
    Frames(3);
    EXPECT_EQ(trail->PointCount(), 5u);
}

TEST_F(RenderingTrails, AJumpWhileNotEmittingStartsANewStrip) {
    // Off for some frames, and off and on again within one frame.
    for (int framesOff : {3, 0}) {
        SCOPED_TRACE(framesOff);
        // The second round needs an empty trail, or the seven points of the first would spoil the
        // counts.
        trail->Clear();
        JumpTo(0);
        Walk(4);
        trail->SetEmitting(false);
        EXPECT_FALSE(trail->Emitting());
        Walk(framesOff);
        EXPECT_EQ(trail->PointCount(), 4u) << "nothing is recorded while not emitting";
        // With framesOff at 0, no frame runs between switching off and on, so the trail never gets
        // to record while off. The break must therefore come from the switching itself, not from a
        // frame that noticed it.
        JumpTo(100);
        trail->SetEmitting(true);
        Walk(3);
        ASSERT_EQ(trail->PointCount(), 7u);
        EXPECT_TRUE(trail->Point(4).startsStrip);
        EXPECT_NEAR(trail->Point(4).position.x, 100 + step, 1e-4);
        EXPECT_EQ(StripStarts(), 2u);
        ExpectNoStreak();
    }
}

TEST_F(RenderingTrails, OldPointsDropOffAndTheRingKeepsTheNewest) {
    trail->SetCapacity(4);
    Walk(10);
    ASSERT_EQ(trail->PointCount(), 4u);
    // Ten points from 0.1 to 1.0 were recorded and the last four stay, oldest first: 0.7, 0.8,
    // 0.9, 1.0.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(trail->Point(i).position.x, step * static_cast<float>(7 + i), 1e-4);

    trail->time = 0.1f; // six frames
    trail->SetEmitting(false);
    // Paused game time ages nothing.
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(trail->PointCount(), 4u);
    Time::SetTimeScale(1);
    // One frame more than the six that make up 0.1 s, so that even the newest point is too old.
    Frames(7);
    EXPECT_EQ(trail->PointCount(), 0u);

    // A capacity of 1 is refused with a log entry and the old one stays.
    trail->SetCapacity(1);
    EXPECT_EQ(trail->Capacity(), 4u);
    EXPECT_TRUE(PlatformTests::LoggedContains("maxPoints must lie in 2.."));
}

TEST_F(RenderingTrails, ClearAndReactivationStartAfresh) {
    Walk(3);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
    Walk(1);
    ASSERT_EQ(trail->PointCount(), 1u);
    EXPECT_TRUE(trail->Point(0).startsStrip);

    // A pooled object switched off, moved and switched on again.
    walker->SetActive(false);
    JumpTo(50);
    Frames(2);
    walker->SetActive(true);
    EXPECT_EQ(trail->PointCount(), 0u);
    Walk(2);
    EXPECT_EQ(trail->PointCount(), 2u);
    // The first point after reactivation already includes one step from 50, and nothing joins it
    // to the old place near 0.
    EXPECT_NEAR(trail->Point(0).position.x, 50 + step, 1e-4);
    ExpectNoStreak();
}

TEST_F(RenderingTrails, FieldsComeFromTheTemplate) {
    GameObject* bullet = Instantiate("Platform/Rendering/Bullet");
    auto* t = bullet->GetComponent<TrailRenderer>();
    EXPECT_FALSE(t->Emitting());
    EXPECT_FLOAT_EQ(t->time, 0.25f);
    EXPECT_FLOAT_EQ(t->startWidth, 0.2f);
    EXPECT_FLOAT_EQ(t->endWidth, 0.05f);
    EXPECT_EQ(t->Capacity(), 8u);
    EXPECT_EQ(t->SharedMaterial()->Name(), "Mist");
    // The template has emission off, so frames alone add no points.
    Frames(3);
    EXPECT_EQ(t->PointCount(), 0u);
}

} // namespace
