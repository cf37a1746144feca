/*
 * Checks what an Animator writes to the transforms and canvas group below it. The first fixture
 * builds a small hierarchy with known rest values and lets one frame capture them; its tests then
 * step to chosen times and compare angles, positions, scales and alpha with values worked out by
 * hand. They follow a pose through playing, blending, a change of controller and children that are
 * absent. The second fixture has a tween and direct writes change the same body, to show that clip
 * offsets are applied on top of the current base and do not pile up.
 */
#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>

#include "AnimatorTestSupport.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"

using namespace Platform;

namespace {

using namespace PlatformTests;

// Unit with Arm (and Arm/Hand), Body and a Panel with a CanvasGroup, rest poses
// off the identity so offsets show. The boot frame runs Start without moving time.
class PlatformAnimatorPoses : public AnimatorWorld {
protected:
    PlatformAnimatorPoses() {
        unit = Make("Unit");
        arm = Make("Arm", unit)->transform();
        arm->SetLocalPosition({1, 0, 0});
        arm->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        hand = Make("Hand", arm->gameObject())->transform();
        hand->SetLocalPosition({0, -1, 0});
        body = Make("Body", unit)->transform();
        panel = Make("Panel", unit)->transform();
        group = panel->gameObject()->AddComponent<UI::CanvasGroup>();
        group->SetAlpha(0.8f);
        // Rest values are captured when Start runs, so the poses and the alpha above have to be
        // set before the Frame() below.
        animator = unit->AddComponent<Animator>();
        animator->SetController("Platform/Animators/Poses");
        animator->speed = 0;
        Frame();
        // From here on the deltas that tests pass to Update are plain seconds.
        animator->speed = 1;
    }

    // Gives the signed angle in degrees that q turns about a unit axis. The vector part holds the
    // axis times the sine of half the angle and w holds its cosine, so atan2 finds the half angle.
    // For 90 degrees about z both z and w are 0.7071, atan2 gives 45, and doubling gives 90.
    static float AngleAbout(const glm::quat& q, const glm::vec3& axis) {
        return glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
    }
    // The animator sets rest * offset, so multiplying by the inverse of rest from the left leaves
    // the offset alone.
    glm::quat ArmOffset() const { return glm::inverse(restArm) * arm->LocalRotation(); }

    Transform *arm = nullptr, *hand = nullptr, *body = nullptr, *panel = nullptr;
    UI::CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
    // Has to equal the rotation given to arm in the constructor, or ArmOffset would report the
    // difference as part of the swing.
    const glm::quat restArm = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
};

TEST_F(PlatformAnimatorPoses, TracksOffsetTheRestPoseOfTheirChildren) {
    animator->Play("Moves");
    animator->Update(0.5f);
    EXPECT_NEAR(AngleAbout(ArmOffset(), {1, 0, 0}), 90.0f, 1e-3f) << "half a swing period: the crest";
    EXPECT_NEAR(glm::distance(arm->LocalPosition(), glm::vec3(1, 0, 0)), 0.0f, 1e-6f) << "rotation only";
    // The offset is added to the rest height: -1 + 2 * 0.7071 is about 0.414.
    EXPECT_NEAR(hand->LocalPosition().y, -1.0f + 2.0f * std::sin(glm::pi<float>() / 4), 1e-5f);
    EXPECT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 90.0f, 1e-3f) << "fallen at the end of its window";
    EXPECT_NEAR(panel->LocalScale().x, 1.5f, 1e-5f);

    animator->Update(2.0f);
    EXPECT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 90.0f, 1e-3f) << "a fall stays down";
    EXPECT_NEAR(AngleAbout(ArmOffset(), {1, 0, 0}), 0.0f, 1e-3f);
}

TEST_F(PlatformAnimatorPoses, LeavingAStateBlendsItsOffsetsBackToRest) {
    animator->Play("Moves");
    animator->Update(0.5f);
    animator->SetTrigger("Go");
    // The state name changes at once, while the pose shown is still the old one because the 1 s
    // blend has used no time yet.
    animator->Update(0);
    ASSERT_EQ(animator->CurrentStateName(), "Rest");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 90.0f, 1e-3f);
    animator->Update(0.5f);
    EXPECT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 45.0f, 1e-3f) << "halfway through a 1 s blend";
    EXPECT_NEAR(AngleAbout(ArmOffset(), {1, 0, 0}), 45.0f, 1e-3f);
    animator->Update(0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hand->LocalPosition(), glm::vec3(0, -1, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(panel->LocalScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(AngleAbout(ArmOffset(), {1, 0, 0}), 0.0f, 1e-3f);
}

TEST_F(PlatformAnimatorPoses, ACrossFadeBegunMidBlendStartsFromWhatIsShown) {
    animator->Play("Moves");
    animator->Update(0.5f);
    animator->SetTrigger("Go");
    animator->Update(0.5f);
    ASSERT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 45.0f, 1e-3f);
    // The new fade starts from the 45 degrees on show and takes a full second of its own, so half
    // a second later 22.5 are left.
    animator->CrossFade("Rest", 1.0f);
    animator->Update(0);
    EXPECT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 45.0f, 1e-3f) << "the blended pose, not Rest's";
    animator->Update(0.5f);
    EXPECT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 22.5f, 1e-3f);
    animator->Update(0.5f);
    // Moves is entered part-way through, yet it has no weight at the first instant of the blend.
    animator->CrossFade("Moves", 1.0f, 0.5f);
    animator->Update(0);
    EXPECT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 0.0f, 1e-3f) << "from the settled Rest pose";
}

TEST_F(PlatformAnimatorPoses, AnAlphaTrackFadesACanvasGroupAndLeavingRestoresIt) {
    animator->Play("Fade");
    animator->Update(0.25f);
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-6f);
    animator->Update(5.0f);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-6f) << "a one-shot holds its end";
    // Play switches without a blend, so a zero step is enough to write the restored alpha.
    animator->Play("Rest");
    animator->Update(0);
    EXPECT_NEAR(group->Alpha(), 0.8f, 1e-6f) << "the alpha it had at Start";
}

TEST_F(PlatformAnimatorPoses, MissingChildrenAreToleratedAndOnlyRequiredOnesWarn) {
    // Start already ran in the fixture's boot frame, so the warning is there before any state has
    // played.
    EXPECT_TRUE(LoggedContains("no child 'Ghost'")) << "a required track warns at Start";
    EXPECT_FALSE(LoggedContains("Missing/Part")) << "an optional one is a debug line";
    animator->Play("Needy");
    animator->Update(0.5f);
    animator->Play("Moves");
    animator->Update(0.5f);
    EXPECT_NEAR(AngleAbout(ArmOffset(), {1, 0, 0}), 90.0f, 1e-3f) << "the rest still animates";
}

TEST_F(PlatformAnimatorPoses, ChildrenDestroyedLaterAreSkipped) {
    // Arm was present when Start looked for the children, so this covers a target that disappears
    // after it was found. The arm pointer must not be used after this.
    DestroyImmediate(arm->gameObject());
    animator->Play("Moves");
    animator->Update(0.5f);
    EXPECT_NEAR(panel->LocalScale().x, 1.5f, 1e-5f);
}

TEST_F(PlatformAnimatorPoses, AnotherControllerStartsFromTheRestPose) {
    animator->Play("Moves");
    animator->Update(0.5f);
    // The old offsets are taken off within this call, as no Update follows before the checks.
    animator->SetController("Platform/Animators/Test");
    EXPECT_NEAR(AngleAbout(body->LocalRotation(), {0, 0, 1}), 0.0f, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 0.8f, 1e-6f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// A body that grows from nothing by a tween (as units appear) under a controller
// with a scale track in one clip and a swing in another: the rest pose taken at
// Start is zero scale, which must not pin the body there.
class PlatformAnimatorWithTweens : public AnimatorWorld {
protected:
    // No Frame() runs here, so Start waits for the first frame of the test and finds the body at
    // zero scale.
    PlatformAnimatorWithTweens() {
        unit = Make("Unit");
        body = Make("Body", unit)->transform();
        body->SetLocalScale(glm::vec3(0.0f));
        animator = unit->AddComponent<Animator>();
        animator->SetController("Platform/Animators/Squash");
    }
    Transform* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PlatformAnimatorWithTweens, OffsetsRideOnWhatOtherWritersSet) {
    Tweens::Scale(body, 2.0f, 0.3f).SetEase(Ease::OutBack);
    // Thirty frames of 1/60 s make 0.5 s, so the 0.3 s tween is over and its overshoot has settled
    // at 2.
    Frames(30);
    EXPECT_NEAR(glm::distance(body->LocalScale(), glm::vec3(2.0f)), 0.0f, 1e-5f)
        << "the tween's end, not the Start scale";

    // The pulse is 1.5 sideways and 0.5 in height here, so a scale of 2 becomes 3, 1, 3.
    animator->Play("Cheer", 0.5f);
    animator->Update(0);
    EXPECT_NEAR(glm::distance(body->LocalScale(), glm::vec3(3.0f, 1.0f, 3.0f)), 0.0f, 1e-5f)
        << "the pulse multiplies the grown scale";
    animator->Update(0.5f);
    EXPECT_NEAR(glm::distance(body->LocalScale(), glm::vec3(2.0f)), 0.0f, 1e-5f) << "and leaves it as it was";

    // A rotation set from elsewhere becomes the base of the swing.
    animator->Play("Idle", 1.0f);
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    body->SetLocalRotation(facing);
    animator->Update(0);
    // The base goes on the left, so the swing turns about the body's own axes. The two axes
    // differ, so the reverse order would give another rotation.
    const glm::quat expected = facing * glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    // q and -q are the same rotation, so the dot product may be 1 or -1 and its size is what
    // counts.
    EXPECT_NEAR(std::abs(glm::dot(body->LocalRotation(), expected)), 1.0f, 1e-5f);
    // Nothing else has written the rotation since the last step. If the animator took its own
    // output as the new base, the swing would grow to 60 degrees and the dot product would fall to
    // about 0.966.
    animator->Update(0.1f);
    EXPECT_NEAR(std::abs(glm::dot(body->LocalRotation(), expected)), 1.0f, 1e-5f) << "held, not compounded";
}

} // namespace
