/*
 * Checks when a coroutine that waits for a tween ends, and whether it then calls its finish
 * callback. Completion calls it once, at once if the tween is already complete, while a tween that
 * is killed, orphaned or empty ends the wait without the call. The tests drive half-second tweens
 * frame by frame and look at both the callback count and the scheduler's view of the routine.
 */
#include <gtest/gtest.h>

#include "CoroutinesHolder.h"
#include "Platform/GameObject.h"
#include "Platform/RoutineScheduler.h"
#include "Platform/Time.h"
#include "Platform/Tween/Tweens.h"
#include "TestWorld.h"

using namespace Vorad;
using Platform::TweenHandle;
using Platform::Tweens;

namespace {

class WaitForTween : public ::testing::Test {
protected:
    WaitForTween() : world(false) { holder = Platform::GameObject::Create("Holder")->AddComponent<CoroutinesHolder>(); }
    // The tween writes through a reference, so the variable must outlive every frame that advances
    // it.
    static TweenHandle HalfSecond(float& value) {
        return Tweens::Value(nullptr, 0.0f, 1.0f, 0.5f, [&value](float v) { value = v; });
    }
    bool Running(Platform::RoutineHandle h) const { return world.engine->Routines().IsRunning(h); }

    TestWorld world;
    CoroutinesHolder* holder = nullptr;
};

TEST_F(WaitForTween, AnAlreadyCompleteTweenEndsTheWaitAtOnce) {
    float value = 0;
    // Auto-kill is off so that the tween still exists, in its completed state, when the wait looks
    // at it.
    TweenHandle tween = HalfSecond(value).SetAutoKill(false);
    tween.Complete();
    int finished = 0;
    holder->WaitForTween(tween, [&] { ++finished; });
    EXPECT_EQ(finished, 1) << "no frame needed";
    world.Frames(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(WaitForTween, ALaterCompletionCallsOnFinishOnceInsteadOfTheTweensOwnCallback) {
    float value = 0;
    int own = 0, finished = 0;
    TweenHandle tween = HalfSecond(value).OnComplete([&] { ++own; });
    Platform::RoutineHandle wait = holder->WaitForTween(tween, [&] {
        EXPECT_FLOAT_EQ(value, 1) << "after the tween's end";
        ++finished;
    });
    EXPECT_TRUE(Running(wait));
    // The tween needs about 30 frames; 60 is an upper bound that keeps a stuck one from hanging
    // the test.
    ASSERT_TRUE(world.RunUntil([&] { return !tween.IsActive(); }, 60));
    world.Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(own, 0) << "its completion callback was taken over";
    EXPECT_FALSE(Running(wait));
    world.Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(WaitForTween, AnUnscaledTweenEndsTheWaitWhileTheGameIsPaused) {
    float value = 0;
    int finished = 0;
    // The tween runs on unscaled time, so it advances at a time scale of 0. The wait must not
    // depend on scaled time either, or it would never end.
    holder->WaitForTween(HalfSecond(value).SetUpdate(true), [&] { ++finished; });
    Platform::Time::SetTimeScale(0);
    world.Frames(40);
    EXPECT_EQ(finished, 1);
}

TEST_F(WaitForTween, ATweenThatIsKilledOrLosesItsTargetEndsTheWaitWithoutOnFinish) {
    float a = 0, b = 0;
    int finished = 0;
    TweenHandle killed = HalfSecond(a);
    Platform::GameObject* target = Platform::GameObject::Create("Target");
    TweenHandle orphaned = Tweens::Value(target, 0.0f, 1.0f, 0.5f, [&b](float v) { b = v; });
    auto w1 = holder->WaitForTween(killed, [&] { ++finished; });
    auto w2 = holder->WaitForTween(orphaned, [&] { ++finished; });
    auto w3 = holder->WaitForTween(TweenHandle{}, [&] { ++finished; });
    holder->WaitForTween(HalfSecond(a), nullptr); // an empty callback just waits
    // Lets the waits get under way first, so that the kill and the destruction reach them in
    // mid-wait.
    world.Frames(2);
    killed.Kill();
    Platform::DestroyImmediate(target);
    world.Frames(60);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(Running(w1));
    EXPECT_FALSE(Running(w2));
    EXPECT_FALSE(Running(w3));
}

} // namespace
