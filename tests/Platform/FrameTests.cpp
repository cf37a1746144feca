/*
 * Checks what one engine frame does: how the given time is capped and scaled, how many fixed steps
 * it yields, and in which order the phases run. Probes count their updates and fixed steps or
 * write to the journal, and the tests compare these with the values read from Time. Time is
 * reached through static calls, so its state is shared by all the code in a test and starts again
 * with each new engine.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "Platform/Routine.h"
#include "Platform/Time.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using PlatformFrame = PlatformWorld;

// Setup function for AddProbe that turns on fixed steps without journal entries for the other
// phases.
void CountFixed(TestProbe& p) { p.fixed = true; }

struct FixedCase {
    const char* name;
    float timeScale;
    int frames;
    int expectedSteps;
};
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class PlatformFrameFixedSteps : public PlatformWorld, public ::testing::WithParamInterface<FixedCase> {};

// The number of steps is the scaled time divided by the step. For Fast, 30 frames of 1/60 s at
// scale 12 make 6 s, and 6 / 0.02 = 300, or ten steps in each frame.
TEST_P(PlatformFrameFixedSteps, FollowScaledTime) {
    TestProbe* probe = AddProbe(Make("Physics"), "physics", CountFixed);
    Time::SetTimeScale(GetParam().timeScale);
    Frames(GetParam().frames);
    EXPECT_EQ(probe->fixedSteps, GetParam().expectedSteps);
    EXPECT_NEAR(Time::FixedTime(), GetParam().expectedSteps * Time::FixedDeltaTime(), 1e-5);
    // Fixed time trails scaled time by less than one step.
    EXPECT_LE(Time::FixedTime(), Time::TimeSinceStart() + 1e-6);
    EXPECT_GT(Time::FixedTime() + Time::FixedDeltaTime(), Time::TimeSinceStart());
}

// 60 frames of 1/60 s, with the default 0.02 s step.
INSTANTIATE_TEST_SUITE_P(Scales, PlatformFrameFixedSteps,
                         ::testing::Values(FixedCase{"Normal", 1.0f, 60, 50}, FixedCase{"Half", 0.5f, 60, 25},
                                           FixedCase{"Double", 2.0f, 60, 100}, FixedCase{"Paused", 0.0f, 120, 0},
                                           FixedCase{"Fast", 12.0f, 30, 300}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PlatformFrame, FixedStepsKeepUpAfterALongFrame) {
    TestProbe* probe = AddProbe(Make("Physics"), "physics", CountFixed);
    Frame();
    engine.Frame(1.0f); // capped to the maximum delta
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
    // With frames of 1/60 s and the cap of 1/3 s, the clock stands at 0.35 s, which holds 17 whole
    // steps of 0.02 s. The long frame must run all the steps it owes and not just one.
    EXPECT_EQ(probe->fixedSteps,
              static_cast<int>(std::floor((Time::TimeSinceStart() + 1e-6) / Time::FixedDeltaTime())));
    EXPECT_GT(Time::FixedTime() + Time::FixedDeltaTime(), Time::TimeSinceStart());
}

TEST_F(PlatformFrame, InsideAFixedStepTimeReadsTheFixedClock) {
    AddProbe(Make("Physics"), "physics", [](TestProbe& p) {
        p.fixed = true;
        // These checks run inside the callback, so they count only if steps happen; 10 frames of
        // 1/60 s are enough for 8 of them.
        p.onFixed = [](TestProbe&) {
            EXPECT_TRUE(Time::InFixedStep());
            EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
            EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), Time::FixedTime());
        };
    });
    Frames(10);
    EXPECT_FALSE(Time::InFixedStep());
}

struct DeltaCase {
    const char* name;
    float given;
    float scale;
    float expectedUnscaled;
};
void PrintTo(const DeltaCase& c, std::ostream* os) { *os << c.name; }

class PlatformFrameDelta : public PlatformWorld, public ::testing::WithParamInterface<DeltaCase> {};

// The cap comes before the scale: in HitchScaled the 5 s are cut to 1/3 s and then doubled, so
// scaled time moves on by 2/3 s, more than the cap itself. A negative delta counts as 0, so time
// never runs backwards.
TEST_P(PlatformFrameDelta, IsCappedAndScaled) {
    Time::SetTimeScale(GetParam().scale);
    const double before = Time::TimeSinceStart(), unscaledBefore = Time::UnscaledTime();
    engine.Frame(GetParam().given);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), GetParam().expectedUnscaled);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), GetParam().expectedUnscaled * GetParam().scale);
    EXPECT_NEAR(Time::TimeSinceStart() - before, GetParam().expectedUnscaled * GetParam().scale, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime() - unscaledBefore, GetParam().expectedUnscaled, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Deltas, PlatformFrameDelta,
                         ::testing::Values(DeltaCase{"Normal", 0.02f, 1.0f, 0.02f},
                                           DeltaCase{"Hitch", 5.0f, 1.0f, 1.0f / 3.0f},
                                           DeltaCase{"HitchScaled", 5.0f, 2.0f, 1.0f / 3.0f},
                                           DeltaCase{"Paused", 0.02f, 0.0f, 0.02f},
                                           DeltaCase{"Negative", -1.0f, 1.0f, 0.0f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PlatformFrame, MaximumDeltaCanBeChanged) {
    Time::SetMaximumDeltaTime(0.1f);
    engine.Frame(1.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
}

TEST_F(PlatformFrame, PausedFramesStillRunUpdatesWithZeroDelta) {
    TestProbe* probe = AddProbe(Make("Hero"), "hero", WithPhases);
    Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(probe->updates, 5);
    // An exact comparison works here, since only zeros have been added.
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    EXPECT_EQ(Time::FrameCount(), 5u);
    EXPECT_GT(Time::UnscaledTime(), 0.0);
}

TEST(PlatformFrameHeadless, RunFramesAdvancesByTheHeadlessStepUntilQuit) {
    EngineOptions options = TestEngineOptions();
    options.headlessStep = 0.05f;
    Engine engine(options);
    engine.Scenes().CreateScene("Base");
    // RunFrames returns the number of frames it ran; 20 frames of 0.05 s make the 1 s checked
    // below.
    EXPECT_EQ(engine.RunFrames(20), 20);
    EXPECT_EQ(Time::FrameCount(), 20u);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);

    auto* probe = GameObject::Create("Quitter")->AddComponent<TestProbe>("quitter");
    // Can be set after AddComponent because Start waits for the first frame; an onAwake set here
    // would come too late.
    probe->onStart = [](TestProbe&) { Engine::Current()->RequestQuit(); };
    // The frame in which the quit is asked for is finished and counted. The request then stays, so
    // the next call runs no frame at all.
    EXPECT_EQ(engine.RunFrames(100), 1);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.RunFrames(100), 0);
}

TEST(PlatformFrameHeadless, EachEngineStartsItsClockAfresh) {
    {
        Engine first(TestEngineOptions());
        first.Scenes().CreateScene("Base");
        // Changes the scale so that the checks on the second engine can tell a fresh clock from
        // one left over.
        Time::SetTimeScale(0.5f);
        first.RunFrames(10);
    }
    Engine second(TestEngineOptions());
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// Marks two points in each frame: NextFrame resumes between Update and LateUpdate, and EndOfFrame
// after LateUpdate. The loop has no end of its own, but each turn waits twice and so cannot block
// a frame.
Routine FrameOrderRoutine() {
    for (;;) {
        co_await NextFrame{};
        Note("routine");
        co_await EndOfFrame{};
        Note("end of frame");
    }
}

TEST_F(PlatformFrame, PhasesRunInTheirOrder) {
    // The step is set to the length of a frame, so "fixed" appears exactly once in the list.
    Time::SetFixedDeltaTime(engine.Options().headlessStep); // one fixed step per frame
    TestProbe* probe = AddProbe(Make("Hero"), "hero", [](TestProbe& p) {
        p.phases = true;
        p.fixed = true;
        p.onFixed = [](TestProbe&) { Note("fixed"); };
    });
    probe->StartRoutine(FrameOrderRoutine());
    GameObject* victim = Make("Victim");
    AddProbe(victim, "victim");
    // Read and built in the first two frames, activated at the end of the third.
    engine.Scenes().LoadSceneAsync("Platform/Scenes/Tiny");
    Frames(2);
    TakeJournal();

    Destroy(victim);
    Frame();
    // The victim is destroyed before the loaded scene wakes up, and the new scene's probe gets no
    // Start in this frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("fixed", "hero.Update", "routine", "hero.LateUpdate", "end of frame",
                                           "victim.OnDisable", "victim.OnDestroy", "tiny.Awake", "tiny.OnEnable"));
}

TEST_F(PlatformFrame, PhasesSkipDisabledAndInactiveComponents) {
    GameObject* hero = Make("Hero");
    TestProbe* probe = AddProbe(hero, "hero", WithPhases);
    Frame();
    probe->SetEnabled(false);
    Frame();
    // The probe is enabled again before its object is switched off, so each frame without an
    // update has just one cause. Of the four frames, only the first and the last count.
    probe->SetEnabled(true);
    hero->SetActive(false);
    Frame();
    hero->SetActive(true);
    Frame();
    EXPECT_EQ(probe->updates, 2);
}

} // namespace
