/*
 * Checks single tweens from creation to their end: timing, easing, loops, delays, callbacks,
 * targets and handles. The tests create a tween through Tweens, step the engine with Frame and
 * compare the value its setter wrote with the one worked out by hand. Handles are used on purpose
 * after their tween has ended, because records are pooled and an old handle must not reach the
 * tween that took over its record. The final tests stress callbacks that change tweens at random
 * and check that tween state goes away with the engine.
 */
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>

#include "Platform/GameObject.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "TestWorld.h"

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// A headless engine; frames of exact binary lengths keep the expected values exact.
class PlatformTween : public ::testing::Test {
protected:
    PlatformTween() : world(false) {}

    // The length given is real time; the engine applies the time scale. At scale 0.5 a frame of
    // 0.25 moves a scaled tween by 0.125.
    void Frame(float dt = 0.25f, int count = 1) {
        for (int i = 0; i < count; ++i) world.engine->Frame(dt);
    }
    GameObject* Make(const char* name = "Target") { return GameObject::Create(name); }
    // A linear 0..1 tween over one second writing into `value`.
    TweenHandle Unit(float& value, const Object* target = nullptr, float duration = 1) {
        // The setter writes through a reference, so value must live as long as the tween does.
        return Tweens::Value(target, 0.0f, 1.0f, duration, [&value](float v) { value = v; }).SetEase(Ease::Linear);
    }

    TestWorld world;
};

TEST_F(PlatformTween, ValueRunsFromTheNextUpdateToItsEndWithCallbacksInOrder) {
    std::vector<std::string> log;
    float value = -1;
    TweenHandle h = Tweens::Value(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                        .SetEase(Ease::Linear)
                        .OnStart([&] { log.push_back("start"); })
                        .OnUpdate([&] { log.push_back("update"); })
                        .OnStepComplete([&] { log.push_back("step"); })
                        .OnComplete([&] { log.push_back("complete"); })
                        .OnKill([&] { log.push_back("kill"); });
    EXPECT_EQ(value, -1) << "nothing is applied before the first update";
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(TweenManager::ActiveCount(), 1);

    Frame();
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.25f);
    // These three frames reach 1 s exactly. The last one raises update, step, complete and kill in
    // that order, because the tween ends and is removed in the same update.
    Frame(0.25f, 3);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(h.IsActive()) << "auto-killed at its end";
    EXPECT_FALSE(h.IsComplete()) << "a killed tween is gone, not complete";
    EXPECT_THAT(log, ElementsAre("start", "update", "update", "update", "update", "step", "complete", "kill"));
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    // One more frame proves that the removed tween calls nothing further: the log stays at eight
    // entries.
    Frame();
    EXPECT_EQ(log.size(), 8u);
}

TEST_F(PlatformTween, EaseShapesTheValueAndOutQuadIsTheDefault) {
    float plain = -1, quad = -1, back = -1;
    Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { plain = v; });
    Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { quad = v; }).SetEase(Ease::InQuad);
    Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { back = v; }).SetEase(Ease::OutBack);
    // At half time OutQuad gives 1 - 0.5^2 = 0.75 and InQuad gives 0.5^2 = 0.25.
    Frame(0.25f, 2);
    EXPECT_FLOAT_EQ(plain, 0.75f);
    EXPECT_FLOAT_EQ(quad, 0.25f);
    EXPECT_GT(back, 1.0f) << "overshoots";
}

TEST_F(PlatformTween, TweensAnimateEveryValueType) {
    glm::vec2 v2{0};
    glm::vec4 v4{0};
    Color c{0, 0, 0, 0};
    int whole = 0;
    Tweens::Value(nullptr, glm::vec2(0), glm::vec2(2, 4), 1, [&](glm::vec2 v) { v2 = v; }).SetEase(Ease::Linear);
    Tweens::Value(nullptr, glm::vec4(0), glm::vec4(4), 1, [&](glm::vec4 v) { v4 = v; }).SetEase(Ease::Linear);
    Tweens::Value(nullptr, Color{0, 0, 0, 0}, Color{1, 0.5f, 0, 1}, 1, [&](Color v) { c = v; }).SetEase(Ease::Linear);
    // Whole numbers are interpolated as fractions and rounded when written. The tie at 2.5 goes up
    // to 3, not to the even 2.
    Tweens::Value(nullptr, 0, 10, 1, [&](int v) { whole = v; }).SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_EQ(v2, glm::vec2(0.5f, 1));
    EXPECT_EQ(v4, glm::vec4(1));
    EXPECT_EQ(c, (Color{0.25f, 0.125f, 0, 0.25f}));
    EXPECT_EQ(whole, 3) << "2.5 rounds to the nearest whole";
}

TEST_F(PlatformTween, ToReadsItsStartWhenTheDelayIsOver) {
    float x = 0;
    int starts = 0;
    TweenHandle h = Tweens::To(
                        nullptr, [&] { return x; }, [&](float v) { x = v; }, 10, 1)
                        .SetEase(Ease::Linear)
                        .SetDelay(0.375f)
                        .OnStart([&] { ++starts; });
    Frame();
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(x, 0) << "untouched during the delay";
    x = 2; // moved by someone else meanwhile
    Frame();
    EXPECT_EQ(starts, 1);
    // The 0.125 s left after the delay already counts: 2 + 0.125 * 8.
    EXPECT_FLOAT_EQ(x, 3);
    // Elapsed time leaves out the delay: two frames have run 0.5 s, of which 0.375 was waiting.
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.125f);
    // Four more frames bring it to 1.125 s, past its length of 1, and the value stops at the end
    // instead of running beyond it.
    Frame(0.25f, 4);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(starts, 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    Ease ease;
    // Must be in rising order, because the test advances by the difference between neighbouring
    // entries.
    std::vector<std::pair<int, float>> quartersAndValues; // after n quarter seconds
    float end;
};

TEST_F(PlatformTween, LoopsRestartComeBackOrBuildOnEachOther) {
    // Quarter 5 is 1.25 s, a quarter into the second loop. Restart shows 0.25 there and Yoyo 0.75;
    // eased by OutQuad, Yoyo shows 1 - 0.25^2 = 0.9375. Incremental adds the finished loops, so
    // 1.5 s gives 1 + 0.5. An odd number of Yoyo loops ends at the far side.
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, 2, Ease::Linear, {{2, 0.5f}, {5, 0.25f}, {7, 0.75f}}, 1},
        {"yoyo", LoopType::Yoyo, 2, Ease::Linear, {{2, 0.5f}, {5, 0.75f}, {7, 0.25f}}, 0},
        {"yoyo odd", LoopType::Yoyo, 3, Ease::Linear, {{5, 0.75f}, {9, 0.25f}}, 1},
        // The way back plays the curve backwards in time.
        {"yoyo eased", LoopType::Yoyo, 2, Ease::OutQuad, {{1, 0.4375f}, {5, 0.9375f}, {7, 0.4375f}}, 0},
        {"incremental", LoopType::Incremental, 3, Ease::Linear, {{2, 0.5f}, {6, 1.5f}, {10, 2.5f}}, 3},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        int steps = 0, completes = 0;
        TweenHandle h =
            Unit(value).SetEase(c.ease).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
                ++completes;
            });
        int quarters = 0;
        for (auto [at, expected] : c.quartersAndValues) {
            Frame(0.25f, at - quarters);
            quarters = at;
            EXPECT_FLOAT_EQ(value, expected) << "after " << at << " quarters";
        }
        // The duration covers all loops, so a 1 s tween looped three times reports 3.
        EXPECT_FLOAT_EQ(h.Duration(), static_cast<float>(c.loops));
        // Runs the quarters still missing from the total: three loops are 12, and after the entry
        // at 9 another 3 remain.
        Frame(0.25f, 4 * c.loops - quarters);
        EXPECT_FLOAT_EQ(value, c.end);
        // The last loop counts as a step too, in addition to the completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(PlatformTween, EndlessLoopsNeverCompleteAndCountTheirLoops) {
    float value = -1;
    int completes = 0;
    TweenHandle h = Unit(value).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frame(0.25f, 41); // ten loops and a quarter
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(h.CompletedLoops(), 10);
    EXPECT_FLOAT_EQ(value, 0.25f) << "the eleventh loop goes forward again";
    // With false, the time covers the current loop alone, leaving out the ten finished ones.
    EXPECT_FLOAT_EQ(h.Elapsed(false), 0.25f);
    EXPECT_TRUE(std::isinf(h.Duration()));
    EXPECT_EQ(completes, 0);

    // One long update across several loops lands where the time says.
    TweenManager::Update(2.5f, 2.5f);
    // The time goes from 10.25 to 12.75 s in one update: twelve loops are done and the thirteenth,
    // going forward, stands at 0.75.
    EXPECT_EQ(h.CompletedLoops(), 12);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(PlatformTween, UnscaledTweensRunWhileTheGameIsPausedAndScaledOnesWait) {
    float scaled = -1, unscaled = -1;
    int scaledStarts = 0;
    Unit(scaled).OnStart([&] { ++scaledStarts; });
    // SetUpdate(true) puts the tween on unscaled time, so the time scale set below does not slow
    // it.
    TweenHandle u = Unit(unscaled).SetUpdate(true);
    Time::SetTimeScale(0);
    Frame(0.25f, 2);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_EQ(scaled, -1);
    EXPECT_EQ(scaledStarts, 0) << "a paused game does not even start it";

    Time::SetTimeScale(0.5f);
    // Two frames of 0.25 at half speed add 0.25 of scaled time, while the unscaled tween gets the
    // full 0.5 and finishes.
    Frame(0.25f, 2);
    EXPECT_FLOAT_EQ(unscaled, 1);
    EXPECT_FALSE(u.IsActive());
    EXPECT_FLOAT_EQ(scaled, 0.25f) << "half speed";
}

TEST_F(PlatformTween, PausedTweensHoldUntilPlayedAgain) {
    float value = -1;
    TweenHandle h = Unit(value);
    Frame();
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // A whole second passes here, enough to finish the tween if the pause did not hold. That time
    // is not made up later: one frame after Play the value is 0.5.
    Frame(0.25f, 4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    h.Play();
    Frame();
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(PlatformTween, CompleteJumpsToTheEndOfTheLastLoopAndCallsBackOnce) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int quartersFirst;
        float end;
    };
    // The expected end is that of the final loop, not of the current one. Yoyo with two loops ends
    // back at 0 and Incremental with three ends at 3. The endless case is at 1.25 s, on its way
    // back, so that loop ends at 0.
    const Case cases[] = {
        {"not started, in its delay", 1, LoopType::Restart, 0, 1},
        {"half way", 1, LoopType::Restart, 2, 1},
        {"yoyo comes back", 2, LoopType::Yoyo, 1, 0},
        {"incremental", 3, LoopType::Incremental, 1, 3},
        {"endless: ends the loop in progress", -1, LoopType::Yoyo, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        int starts = 0, completes = 0, kills = 0;
        TweenHandle h = Unit(value)
                            .SetLoops(c.loops, c.type)
                            .OnStart([&] { ++starts; })
                            .OnComplete([&] { ++completes; })
                            .OnKill([&] { ++kills; });
        // The case that runs no frames gets a long delay, which shows that Complete skips the wait
        // and still reports the start before the completion.
        if (c.quartersFirst == 0) h.SetDelay(5);
        Frame(0.25f, c.quartersFirst);
        h.Complete();
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(h.IsActive());
        // The tween is already gone, so neither call may raise the callbacks again.
        h.Complete();
        h.Kill(true);
        Frame();
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(PlatformTween, KillStopsWhereItIsUnlessAskedToComplete) {
    float a = -1, b = -1;
    int aCompletes = 0, aKills = 0, bCompletes = 0, bKills = 0;
    TweenHandle ha = Unit(a).OnComplete([&] { ++aCompletes; }).OnKill([&] { ++aKills; });
    TweenHandle hb = Unit(b).OnComplete([&] { ++bCompletes; }).OnKill([&] { ++bKills; });
    Frame();
    // Taken before the kill, so it shows that the state lives with the tween and not in the
    // handle.
    TweenHandle copy = ha;
    ha.Kill();
    hb.Kill(true);
    EXPECT_FALSE(copy.IsActive()) << "every copy of a handle sees the kill";
    EXPECT_FALSE(hb.IsActive());
    // Enough time for a to finish if it were still running; it keeps the value it had when killed.
    Frame(0.25f, 4);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(aCompletes, 0);
    EXPECT_EQ(aKills, 1);
    EXPECT_EQ(bCompletes, 1);
    EXPECT_EQ(bKills, 1);
    // A second kill, through another copy, must not report the kill again.
    copy.Kill();
    EXPECT_EQ(aKills, 1);
}

TEST_F(PlatformTween, StaleHandlesNeverReachATweenThatReusedTheirRecord) {
    float a = -1, b = -1;
    TweenHandle old = Unit(a);
    old.Kill();
    Frame(); // the record goes back to the pool
    const size_t pool = TweenManager::PoolSize();
    // The new tween takes the record the old handle still refers to. Finding a live tween there is
    // not enough; the handle must tell that it is a different one.
    TweenHandle fresh = Unit(b);
    EXPECT_EQ(TweenManager::PoolSize(), pool) << "the record was reused";
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.Complete();
    // Setters on a stale handle do nothing but still return a handle, so a chain of calls runs
    // through without a check at each link.
    old.SetLoops(3).SetDelay(1).OnComplete([] { FAIL() << "reached the wrong tween"; });
    EXPECT_TRUE(fresh.IsActive());
    Frame();
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_NE(old, fresh);

    // A handle that never had a tween behaves like a stale one: calls are ignored and queries
    // return false or 0.
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none);
    none.SetEase(Ease::InBack).Pause();
    none.Restart();
    EXPECT_EQ(none.Elapsed(), 0);
}

TEST_F(PlatformTween, WithoutAutoKillAFinishedTweenStaysUntilRestartedOrKilled) {
    float value = -1;
    int completes = 0;
    // Turning off auto-kill separates completion from removal: the record stays and can be asked
    // or restarted after the end.
    TweenHandle h = Unit(value).SetAutoKill(false).OnComplete([&] { ++completes; });
    Frame(0.25f, 4);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    // The finished tween is still held by the manager, yet further updates must not complete it a
    // second time.
    Frame(0.25f, 2);
    EXPECT_EQ(completes, 1);

    // Restart writes the start value itself rather than leaving it to the next update, so the
    // check below needs no frame in between.
    h.Restart();
    EXPECT_FLOAT_EQ(value, 0) << "back at the start at once";
    EXPECT_FALSE(h.IsComplete());
    Frame(0.25f, 4);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(completes, 2);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
}

TEST_F(PlatformTween, ATweenDiesWithItsTargetWithoutTouchingIt) {
    GameObject* target = Make();
    Transform* transform = target->transform();
    int applied = 0, callbacks = 0;
    // Captures the raw pointer on purpose, so a call after the destruction would be caught as a
    // memory error and not pass unnoticed.
    TweenHandle value = Tweens::Value(target, 0.0f, 1.0f, 1.0f, [&, target](float v) {
        ++applied;
        target->transform()->SetLocalScale(glm::vec3(v)); // would be a use after free
    });
    value.OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    // This tween is bound to the Transform and the other to the GameObject. Destroying the object
    // has to end both.
    TweenHandle move = Tweens::Move(transform, {5, 0, 0}, 1).OnKill([&] { ++callbacks; });
    Frame();
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(Tweens::IsTweening(target));
    EXPECT_TRUE(Tweens::IsTweening(transform));

    // Unlike Kill, destruction ends the tweens without calling OnKill, so the counter stays at 0.
    DestroyImmediate(target);
    Frame(0.25f, 4);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(callbacks, 0) << "their callbacks may belong to what is gone";
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(PlatformTween, ATargetDestroyedByItsOwnCallbackIsLeftAlone) {
    GameObject* target = Make();
    int applied = 0;
    TweenHandle h = Tweens::Value(target, 0.0f, 1.0f, 1.0f, [&, target](float) {
        ++applied;
        (void)target->Name();
    });
    // The target goes away in the middle of its tween's own update. Three loops leave plenty of
    // time to run, so the destruction alone can account for the setter being called just once.
    h.OnUpdate([target] { DestroyImmediate(target); }).SetLoops(3);
    Frame(0.25f, 3);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(h.IsActive());

    // Destroyed at the end of the frame: it is tweened until then.
    GameObject* later = Make("Later");
    TweenHandle move = Tweens::MoveLocal(later->transform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
    // Destroy waits for the end of the frame, in contrast to DestroyImmediate, so the tween is
    // still active right after the call.
    Destroy(later);
    EXPECT_TRUE(move.IsActive());
    Frame();
    EXPECT_FALSE(move.IsActive());
}

TEST_F(PlatformTween, KillByTargetReachesOnlyThatTargetsTweens) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    float a1 = -1, a2 = -1, b1 = -1;
    int aKills = 0;
    Unit(a1, a).OnKill([&] { ++aKills; });
    Unit(a2, a).OnKill([&] { ++aKills; });
    Unit(b1, b);
    Frame();
    // Returns how many tweens were killed. With true they jump to their end value first.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(aKills, 2);
    EXPECT_FLOAT_EQ(a1, 1) << "completed on the way out";
    EXPECT_FLOAT_EQ(a2, 1);
    EXPECT_EQ(Tweens::Kill(a), 0);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Frame();
    EXPECT_FLOAT_EQ(b1, 0.5f);
    // The tween on B is the one left, which confirms that the kills above did not touch it.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(PlatformTween, TweensUpdateInCreationOrderEvenInReusedRecords) {
    float shared = -1;
    // Start and end are the same, so each tween writes a constant, and the shared value tells
    // which of them wrote last. Ten seconds keep them all running through the test.
    auto writer = [&](float to) { return Tweens::Value(nullptr, to, to, 10.0f, [&shared](float v) { shared = v; }); };
    TweenHandle first = writer(1);
    writer(2);
    Frame();
    EXPECT_EQ(shared, 2) << "the later one writes last";
    first.Kill();
    // Lets the killed tween's record return to the pool before the next one is made.
    Frame();
    writer(3); // takes the record the first one left
    Frame();
    // The third tween sits in the earliest record but is the newest. Updating in record order
    // would let the second write last and give 2.
    EXPECT_EQ(shared, 3);
}

TEST_F(PlatformTween, CallbacksMayCreateAndKillTweens) {
    float a = -1, b = -1, c = -1;
    // Declared first so that the callback on b can refer to a tween that is created after it.
    TweenHandle hc;
    int cKills = 0;
    // Created before b, so it has already moved in this update when the callback kills it: 0.25 of
    // 0.5 s gives 0.5.
    TweenHandle ha = Unit(a, nullptr, 0.5f);
    Unit(b).OnUpdate([&] {
        hc.Kill(); // later in this very update
        ha.Kill(); // already done
    });
    hc = Unit(c).OnKill([&] { ++cKills; });
    Frame();
    EXPECT_EQ(c, -1) << "killed before its turn";
    EXPECT_EQ(cKills, 1);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_EQ(a, 0.5f) << "killed after its first step";

    // A tween replacing its own completion callback, and killing everything from one.
    int replaced = 0, second = 0;
    // Without auto-kill, it is the KillAll in the callback that ends this tween and not its own
    // completion.
    TweenHandle self = Unit(a, nullptr, 0.25f).SetAutoKill(false);
    // The callback replaces itself while it is running, so its captures must stay alive until it
    // returns. The new one is not called for the completion already in progress.
    self.OnComplete([&, self] {
        ++replaced;
        self.OnComplete([&] { ++second; });
        Tweens::KillAll();
    });
    Frame();
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(self.IsActive());
    // KillAll has also ended the tween on b, which was still half way.
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    (void)b;
}

TEST_F(PlatformTween, CallbacksMayMakeTweensDuringAnUpdateWhichStartNextUpdate) {
    float first = -1, made = -1;
    // Completes on the first frame and makes its successor inside that update. The new tween
    // counts as active at once but first moves in the next update.
    Unit(first, nullptr, 0.25f).OnComplete([&] { Unit(made); });
    Frame();
    EXPECT_EQ(made, -1);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
    Frame();
    EXPECT_FLOAT_EQ(made, 0.25f);
}

TEST_F(PlatformTween, OddInputGivesPlainResults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float neg = -1, notANumber = -1, delayed = -1;
    int steps = 0;
    TweenHandle hNeg = Tweens::Value(nullptr, 0.0f, 4.0f, -2.0f, [&](float v) { neg = v; });
    TweenHandle hNan = Tweens::Value(nullptr, 0.0f, 4.0f, nan, [&](float v) { notANumber = v; });
    // Zero loops do not stop the tween from playing; the value checked after the first frame is
    // that of an ordinary one.
    Unit(delayed).SetDelay(nan).SetLoops(0);
    float endless = -1;
    TweenHandle instant =
        Tweens::Value(nullptr, 0.0f, 1.0f, 0.0f, [&](float v) { endless = v; }).SetLoops(-7).OnStepComplete([&] {
            ++steps;
        });
    // A NaN duration is stored as 0, so the tween goes straight to its end like the one with a
    // negative duration.
    EXPECT_EQ(hNan.Duration(), 0);
    Frame();
    EXPECT_EQ(neg, 4) << "no duration: the end on the first update";
    EXPECT_EQ(notANumber, 4);
    EXPECT_FALSE(hNeg.IsActive());
    EXPECT_FLOAT_EQ(delayed, 0.25f) << "a NaN delay is none";
    // Together with the frame above this makes three updates, matching the three steps. A loop
    // count of -7 is treated as endless just like -1.
    Frame(0.25f, 2);
    EXPECT_EQ(steps, 3) << "an endless instant tween loops once per update";
    EXPECT_EQ(endless, 1);
    instant.Kill();

    const float before = delayed;
    TweenManager::Update(nan, -1);
    EXPECT_EQ(delayed, before) << "a NaN or negative delta moves nothing";

    // With nothing to act on, no tween is made and an inactive handle comes back, which callers
    // may still chain on.
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).IsActive());
    EXPECT_FALSE(Tweens::Scale(nullptr, 2.0f, 1).IsActive());
    std::function<void(float)> empty;
    EXPECT_FALSE(Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, empty).IsActive());
    // Null does not stand for the tweens that were made without a target.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(PlatformTween, TransformMakersMoveScaleAndRotate) {
    GameObject* parent = Make("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("Child", parent->transform());
    Transform* t = child->transform();

    // Move works in world space: from 10 to 12 the half way point is 11, and the end is local x 2
    // under the parent at 10.
    Tweens::Move(t, {12, 0, 0}, 1).SetEase(Ease::Linear);
    // The scale runs from 1 to 3, so half way is 2.
    Tweens::Scale(t, 3.0f, 1).SetEase(Ease::Linear);
    Tweens::RotateLocal(t, {0, 90, 0}, 1).SetEase(Ease::Linear);
    Frame(0.25f, 2);
    EXPECT_NEAR(t->Position().x, 11, 1e-5f) << "world position, from where it was";
    EXPECT_NEAR(t->LocalScale().y, 2, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(t->LocalRotation())), 45, 1e-3f);
    Frame(0.25f, 2);
    EXPECT_NEAR(t->LocalPosition().x, 2, 1e-5f);
    EXPECT_NEAR(t->Forward().x, 1, 1e-5f) << "a quarter turn about y";

    // The start is read from the current local position, (2, 0, 0), so half way to (0, 1, 0) is
    // (1, 0.5, 0).
    Tweens::MoveLocal(t, {0, 1, 0}, 1).SetEase(Ease::Linear);
    Frame(0.25f, 2);
    EXPECT_NEAR(t->LocalPosition().x, 1, 1e-5f);
    EXPECT_NEAR(t->LocalPosition().y, 0.5f, 1e-5f);

    // A full turn: Beyond360 spins it, the short way stands still.
    Transform* spinner = Make("Spinner")->transform();
    Transform* still = Make("Still")->transform();
    // As orientations, 0 and 360 degrees are the same, so the short way has nothing to turn.
    // Beyond360 follows the angle itself and faces backwards at 180.
    Tweens::Rotate(spinner, {0, 360, 0}, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
    Tweens::Rotate(still, {0, 360, 0}, 1).SetEase(Ease::Linear);
    Frame(0.25f, 2);
    EXPECT_NEAR(spinner->Forward().z, -1, 1e-5f) << "half a turn";
    EXPECT_NEAR(still->Forward().z, 1, 1e-5f);
    Frame(0.25f, 2);
    EXPECT_NEAR(spinner->Forward().z, 1, 1e-5f);
}

TEST_F(PlatformTween, RecordsAreReusedSoSteadyChurnDoesNotGrowThePool) {
    float sink = 0;
    for (int i = 0; i < 32; ++i) Unit(sink, nullptr, 0.25f);
    // The tweens finish in the first frame; the second lets their records go back to the pool
    // before its size is measured.
    Frame(0.25f, 2);
    const size_t peak = TweenManager::PoolSize();
    // Each round needs as many records as the first one did, so a pool that reuses them has no
    // reason to grow.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 32; ++i) Unit(sink, nullptr, 0.25f);
        Frame(0.25f, 2);
    }
    EXPECT_EQ(TweenManager::PoolSize(), peak);
}

// Callbacks that make, kill, complete and restart tweens and destroy targets at
// random; the sanitizers watch every step. Setters write through raw pointers, so
// a tween touching a destroyed target would be a use after free.
TEST_F(PlatformTween, RandomCallbackChaosStaysSound) {
    // A fixed seed repeats the same run, so a failure can be reproduced.
    std::mt19937 rng(2027);
    // These references read as null once their object is destroyed, which is why Get is checked
    // before use.
    std::vector<Ref<GameObject>> targets;
    std::vector<TweenHandle> handles;
    // Limits nesting: act can kill or complete tweens whose callbacks call act again. At most four
    // calls are open at a time.
    int depth = 0;
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    // Stored in a std::function captured by reference, so that the lambda can hand itself to the
    // callbacks it creates.
    std::function<void()> act = [&] {
        if (depth > 3) return;
        ++depth;
        switch (rng() % 10) {
        case 0:
        case 1:
        case 2: {
            if (targets.empty() || rng() % 4 == 0) targets.emplace_back(Make());
            GameObject* o = targets[pick(targets.size())].Get();
            if (!o) break;
            Transform* t = o->transform();
            // Durations go from 0 to about 0.4 s, so instant tweens take part as well. The scaling
            // setter keeps a raw Transform pointer.
            TweenHandle h = rng() % 2
                                ? Tweens::MoveLocal(t, {1, 2, 3}, 0.1f * (rng() % 5))
                                : Tweens::Value(o, 0.0f, 1.0f, 0.3f, [t](float v) { t->SetLocalScale(glm::vec3(v)); });
            // Loop counts run from -1 to 2, which mixes endless tweens and a count of 0 with
            // ordinary ones.
            h.SetLoops(static_cast<int>(rng() % 4) - 1, static_cast<LoopType>(rng() % 3)).SetDelay(0.05f * (rng() % 3));
            h.OnUpdate([&] {
                if (rng() % 20 == 0) act();
            });
            h.OnComplete(act).OnKill([&] {
                if (rng() % 3 == 0) act();
            });
            handles.push_back(h);
            break;
        }
        case 3: {
            // Sequences run act from their timeline, so they can be killed or restarted while they
            // are playing. A destroyed target just means one child fewer.
            SequenceHandle s = Tweens::Sequence();
            for (int k = 0; k < 3; ++k) {
                GameObject* o = targets.empty() ? nullptr : targets[pick(targets.size())].Get();
                if (o) s.Append(Tweens::Scale(o->transform(), 2.0f, 0.1f));
                s.AppendCallback(act);
            }
            s.SetLoops(static_cast<int>(rng() % 3), static_cast<LoopType>(rng() % 2));
            handles.push_back(s);
            break;
        }
        case 4:
            // The list is not cleaned up, so many picks are handles of tweens long gone; those
            // calls must have no effect.
            if (!handles.empty()) handles[pick(handles.size())].Kill(rng() % 2 == 0);
            break;
        case 5:
            if (!handles.empty()) handles[pick(handles.size())].Complete();
            break;
        case 6:
            if (!handles.empty()) handles[pick(handles.size())].Restart();
            break;
        case 7:
            if (!targets.empty()) {
                // May run inside an update of a tween on this very object.
                if (GameObject* o = targets[pick(targets.size())].Get()) DestroyImmediate(o);
            }
            break;
        case 8:
            if (!targets.empty()) Tweens::Kill(targets[pick(targets.size())].Get(), rng() % 2 == 0);
            break;
        default:
            // One draw in ten gets here and one in eight of those acts, which keeps enough tweens
            // alive between the clean sweeps.
            if (rng() % 8 == 0) Tweens::KillAll();
            break;
        }
        // The breaks above leave the switch and still arrive here. A return in their place would
        // use up a level of nesting for good.
        --depth;
    };
    for (int frame = 0; frame < 400; ++frame) {
        for (int i = 0; i < 3; ++i) act();
        Frame(1.0f / 60);
    }
    depth = 100; // no more making, or OnKill would make new ones
    Tweens::KillAll();
    // Gives the manager one update to clear out the killed tweens before the counts are checked.
    Frame();
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    for (const TweenHandle& h : handles) EXPECT_FALSE(h.IsActive());
}

TEST(PlatformTweenReset, TheEngineGoingDropsEveryTweenWithoutCallbacks) {
    int calls = 0;
    // Declared outside the block so that the handle outlives the engine its tween ran in.
    TweenHandle old;
    {
        TestWorld first(false);
        old = Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float) { ++calls; }).OnKill([&] { ++calls; });
        first.Frames(1);
        EXPECT_EQ(calls, 1);
    }
    // Still 1, from the setter's single frame: shutting down did not call OnKill.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(TweenManager::PoolSize(), 0u);

    // Tween state is shared through static functions, so a second engine must start with none of
    // the first one's tweens.
    TestWorld second(false);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    float value = -1;
    Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    second.engine->Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f) << "hooked into the new engine";
    // The pool was rebuilt from nothing, yet the handle from the first engine must not match the
    // tween now running.
    old.Kill();
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

} // namespace
