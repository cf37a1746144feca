/*
 * Runs the delayed, per-frame and value-animating callbacks of a coroutine component, and checks
 * what an event bus does when a listener is added during a raise. The fixture creates a fresh
 * component in its own world, and the callbacks write into locals of the test. Game time moves
 * only with world.Frames, at 1/60 s a frame, so frame counts stand for durations. The event bus
 * test needs no fixture, only a world of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoroutinesHolder.h"
#include "EventBus.h"
#include "GamePause.h"
#include "Platform/GameObject.h"
#include "Platform/Time.h"
#include "TestWorld.h"

using namespace Vorad;

namespace {

class Holder : public ::testing::Test {
protected:
    Holder() : world(false) {
        holder = Platform::GameObject::Create("Holder")->AddComponent<CoroutinesHolder>();
    }
    TestWorld world;
    CoroutinesHolder* holder = nullptr;
};

TEST_F(Holder, AnimateValueStartsAtOnceAndEndsExactlyOnTo) {
    std::vector<float> values;
    holder->AnimateValue(2, 4, 0.1f, [&](float v) { values.push_back(v); });
    ASSERT_EQ(values.size(), 1u) << "first call in the same frame";
    EXPECT_FLOAT_EQ(values.front(), 2);
    world.Frames(20);
    ASSERT_GE(values.size(), 3u);
    EXPECT_FLOAT_EQ(values.back(), 4);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    const size_t done = values.size();
    world.Frames(5);
    EXPECT_EQ(values.size(), done) << "the routine ended";
}

TEST_F(Holder, AnimateValueWithEqualEndsStillCallsEveryFrameUntilTheDuration) {
    std::vector<float> values;
    holder->AnimateValue(1, 1, 0.05f, [&](float v) { values.push_back(v); });
    world.Frames(10);
    // 0.05 s at 1/60 s: the first call, three or four more while elapsed <= 0.05, then the final one.
    EXPECT_GE(values.size(), 4u);
    for (float v : values) EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(Holder, AnimateValueWithZeroDurationCallsOnceWithTo) {
    std::vector<float> values;
    holder->AnimateValue(3, 8, 0, [&](float v) { values.push_back(v); });
    world.Frames(3);
    // The start value 3 is never reported: with no time to animate over, the call goes straight to
    // the end value.
    EXPECT_EQ(values, (std::vector<float>{8}));
}

TEST_F(Holder, DelaysWaitForGameTimeAndStopWhilePaused) {
    int fired = 0;
    holder->InvokeAfterDelay(0.1f, [&] { ++fired; });
    GamePause::Pause();
    // 60 frames would be a full second, ten times the delay, if pausing did not stop game time.
    world.Frames(60);
    EXPECT_EQ(fired, 0) << "no game time passes while paused";
    GamePause::Unpause();
    world.Frames(10);
    EXPECT_EQ(fired, 1);
    holder->InvokeAfterDelay(0.1f, nullptr); // an empty callback just waits
    world.Frames(10);
}

TEST_F(Holder, FrameHelpersRunOnTheirFrames) {
    std::vector<std::string> log;
    auto stamp = [&](const char* what) { log.push_back(what + std::to_string(Platform::Time::FrameCount())); };
    // Scheduled from inside frame 1: end of that frame, and frame 2.
    holder->InvokeOnNextFrame([&] {
        stamp("start:");
        holder->InvokeOnNextFrame([&] { stamp("next:"); });
        holder->InvokeAfterEndOfFrame([&] { stamp("end:"); });
    });
    world.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start:1", "end:1", "next:2"}));
}

TEST_F(Holder, HandlesStopRoutinesAndSoDoesTheHostGoing) {
    int fired = 0;
    auto handle = holder->InvokeAfterDelay(0.05f, [&] { ++fired; });
    holder->StopRoutine(handle);
    // The first routine is stopped by its handle, while this one is left running, so only the
    // destruction of its host can stop it. The holder pointer must not be used after that.
    holder->InvokeAfterDelay(0.05f, [&] { ++fired; });
    Platform::DestroyImmediate(holder->gameObject());
    world.Frames(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(CoroutinesHolder::Instance(), nullptr);
}

TEST(EventBusRaise, ListenersAddedDuringARaiseHearTheNextOne) {
    TestWorld world(false);
    int first = 0, late = 0;
    Platform::EventToken lateToken;
    EventBus::EnemySpawnedByScenarioDeath.Subscribe([&](Actors::Actor*, int team) {
        first += team;
        // The token is checked so that the late listener subscribes once, not again at each raise.
        // The first raise leaves late at 0; the next adds 3 and the last adds 1, giving 4.
        if (!lateToken) lateToken = EventBus::EnemySpawnedByScenarioDeath.Subscribe([&](Actors::Actor*, int t) { late += t; });
    });
    EventBus::EnemySpawnedByScenarioDeath.Raise(nullptr, 2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(late, 0);
    EventBus::EnemySpawnedByScenarioDeath.Raise(nullptr, 3);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(late, 3);
    EventBus::EnemySpawnedByScenarioDeath.Unsubscribe(Platform::EventToken{999}); // unknown: nothing changes
    EventBus::EnemySpawnedByScenarioDeath.Raise(nullptr, 1);
    EXPECT_EQ(late, 4);
}

} // namespace
