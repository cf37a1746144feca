/*
 * Checks that pausing a round stops game time and that each way out of the pause sets it running
 * again. The fixture starts a real round from the lobby, and the tests then leave the pause by
 * Continue, Exit, the Escape key or direct destruction of the screen. The shared state is the
 * global time scale: 0 while paused and 1 afterwards. The screen itself runs on real time, so
 * frames still pass while the round stands still.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Actors/BattlerActor.h"
#include "FlowWorld.h"
#include "ObjectPool.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "UI/GameplayScreen.h"
#include "UI/PauseScreen.h"

using namespace Vorad;
using UI::PauseScreen;

namespace {

// Walks the pooled actors and counts those that are battlers, so champions already on the field do
// not disturb the zero expected at the start.
int Battlers() {
    int count = 0;
    for (Actors::Actor* actor : ObjectPool<Actors::Actor>::GetList())
        if (dynamic_cast<Actors::BattlerActor*>(actor)) ++count;
    return count;
}

class Pause : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a running
    // round.
    void SetUp() override { ASSERT_TRUE(flow.StartRoundFromTheLobby()); }
    FlowWorld flow;
};

TEST_F(Pause, ThePauseButtonStopsGameTimeAndContinueResumesIt) {
    ASSERT_EQ(Battlers(), 0) << "the first battlers come 3 s into the round";
    ASSERT_TRUE(flow.Tap("GameplayScreen/SafeArea/Pause"));
    auto* pause = FlowWorld::Ui()->GetScreen<PauseScreen>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    const double gameTime = Platform::Time::TimeSinceStart();

    // Five seconds is longer than the 3 seconds until the first battlers, so a round that kept
    // running would show them.
    flow.Seconds(5);
    EXPECT_TRUE(pause->IsShown()) << "the screen itself animates on real time";
    EXPECT_EQ(Platform::Time::TimeSinceStart(), gameTime);
    EXPECT_EQ(Battlers(), 0) << "the round's routines wait";

    ASSERT_TRUE(flow.Tap("PauseScreen/Continue"));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    // At most 3 seconds of the wait are left after resuming, and the other half second is slack.
    EXPECT_TRUE(flow.Within(3.5f, [] { return Battlers() > 0; })) << "the round goes on where it stopped";
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<PauseScreen>(), nullptr);
    EXPECT_TRUE(FlowWorld::RoundRunning());
}

TEST_F(Pause, ExitHidesThePauseWithTimeRunningThenLeaves) {
    bool hidingFirst = false;
    // Starts at a value the time scale never takes here, so the check fails if Exit is never
    // called.
    float scaleOnLeaving = -1;
    auto parameters = std::make_shared<PauseScreen::Parameters>();
    // Declared before the callback that captures it, and filled in once the screen exists.
    Platform::Ref<PauseScreen> pause;
    parameters->Exit = [&] {
        hidingFirst = pause && pause->IsHiding();
        scaleOnLeaving = Platform::Time::TimeScale();
    };
    pause = FlowWorld::Ui()->ShowScreen<PauseScreen>(parameters);
    flow.Seconds(0.5f);
    ASSERT_TRUE(flow.Tap("PauseScreen/Exit"));
    EXPECT_TRUE(hidingFirst);
    EXPECT_EQ(scaleOnLeaving, 1.0f);
}

TEST_F(Pause, ExitFromThePauseButtonAbandonsTheRoundForTheLobby) {
    const int coins = Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft);
    LevelController* level = FlowWorld::Level();
    // A blow of 1e9 in the name of the player's team takes down a champion, so the unchanged coins
    // are checked on a round where something has happened. The level is gone after leaving, so
    // this pointer must not be used later.
    level->ChampionActors()[1]->DealDamage(1e9f, level->Player()->TeamID(), false);
    flow.Seconds(0.5f);
    ASSERT_TRUE(flow.Tap("GameplayScreen/SafeArea/Pause"));
    flow.Seconds(0.5f);
    ASSERT_TRUE(flow.Tap("PauseScreen/Exit"));
    ASSERT_TRUE(flow.Within(5, [] { return FlowWorld::InLobby(); }));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(FlowWorld::Level(), nullptr);
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::GameplayScreen>(), nullptr) << "no battle screen over the lobby";
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::LevelCompletedScreen>(), nullptr);
    EXPECT_TRUE(FlowWorld::Ui()->IsLobbyScreenActive());
    EXPECT_EQ(Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft), coins)
        << "an abandoned round earns nothing";
}

TEST_F(Pause, EscapePausesAndEscapeAgainContinues) {
    Platform::UI::UITestDriver::PressKey(Platform::Key::Escape);
    ASSERT_NE(FlowWorld::Ui()->GetScreen<PauseScreen>(), nullptr);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    flow.Seconds(0.5f);
    Platform::UI::UITestDriver::PressKey(Platform::Key::Escape);
    // Time runs again as soon as hiding begins. The screen itself needs the following half second
    // to disappear.
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    flow.Seconds(0.5f);
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<PauseScreen>(), nullptr) << "one key, one pause: no second screen";
}

TEST_F(Pause, TearingThePauseScreenDownLetsTimeRunAgain) {
    ASSERT_TRUE(flow.Tap("GameplayScreen/SafeArea/Pause"));
    ASSERT_EQ(Platform::Time::TimeScale(), 0.0f);
    // Destroys the screen without Continue or a hide, so the time scale has to be restored by the
    // teardown itself. Otherwise the game would stay frozen at 0.
    FlowWorld::Ui()->DestroyScreen(FlowWorld::Ui()->GetScreen<PauseScreen>());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}

} // namespace
