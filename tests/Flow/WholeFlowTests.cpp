/*
 * Plays one session through the real screens and then starts the game again to see what was kept.
 * The test taps buttons as a player would and waits for conditions with a time limit, so each step
 * begins once the previous one has taken effect. Progress is read in two ways, from the
 * saved-progress classes and from the lobby's coin label, and the two are compared. The coins and
 * experience noted before the restart are the values expected after it.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Global.h"
#include "Heroes/HeroesHelper.h"
#include "LobbyController.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestDriver.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Progress/ECurrencyType.h"
#include "Progress/PlayerProgress.h"
#include "UI/DailyRewardsPopup.h"
#include "UI/FlowWorld.h"
#include "UI/NewMetaSystemScreen.h"
#include "UI/RewardsScreen.h"

using namespace Vorad;
using Platform::UI::UITestDriver;

namespace {

// Read from the progress data, not from a screen, so it can be checked against CounterText().
int Coins() { return Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft); }
int DaysClaimed() { return Global::PlayerProgress()->DailyRewardsData().DailyRewardsCountReceived(); }

// A missing label gives a text that equals no number, so the comparison fails with a readable
// message instead of a null access.
std::string CounterText() {
    auto* value = UITestDriver::Find("LobbyScreen/Coins/Value");
    auto* text = value ? value->GetComponent<Platform::UI::Text>() : nullptr;
    return text ? text->GetText() : "<no coin counter>";
}

// Null both when the screen does not exist and when it exists but is not shown. Checks that a
// screen is gone use GetScreen directly, which is stricter.
template <typename Screen>
Screen* Shown() {
    auto* screen = FlowWorld::Ui()->GetScreen<Screen>();
    return screen && screen->IsShown() ? screen : nullptr;
}

// The path is relative to the screen, and a null screen counts as not found, so the result of
// Shown() can be passed straight in. The failure is recorded here with its reason; the returned
// false lets the caller stop the test.
bool TapChild(Platform::Component* screen, const char* path) {
    Platform::Transform* child = screen ? screen->transform()->Find(path) : nullptr;
    UITestDriver finger;
    const bool ok = child && finger.Tap(child->gameObject());
    if (!ok) ADD_FAILURE() << "tap on " << path << ": " << (child ? finger.LastError() : "not found");
    return ok;
}

// A second engine over the same data folder: the game started again.
void Restart(FlowWorld& flow) {
    // Copied, because the options must survive the engine they come from. The explicit reset
    // matters too: assigning the new engine directly would build it while the old one was still
    // alive.
    const Platform::EngineOptions options = flow.world.engine->Options();
    flow.world.engine.reset();
    flow.world.engine = std::make_unique<Platform::Engine>(options);
    flow.world.engine->Boot("Scenes/Base");
}

// The game as a new player meets it, from an empty data folder: the feature
// announcement, then the day's reward, a round won and back, then started again
// over the same folder.
TEST(WholeFlow, FromAFreshStartThroughARoundAndBackEverythingIsKeptAcrossARestart) {
    FlowWorld flow;
    ASSERT_TRUE(flow.world.RunUntil([] { return FlowWorld::InLobby(); }));
    ASSERT_NE(LobbyController::Instance(), nullptr) << "the lobby scene has its stage";
    EXPECT_EQ(Coins(), 0);

    // The announcement comes first; the daily pop-up waits behind it.
    ASSERT_TRUE(flow.Within(3, [] { return Shown<UI::NewMetaSystemScreen>() != nullptr; }));
    // Stricter than not shown: the pop-up must not exist yet.
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::DailyRewardsPopup>(), nullptr);
    // No tap is made in between; the announcement has to give way by waiting alone.
    ASSERT_TRUE(flow.Within(10, [] { return Shown<UI::DailyRewardsPopup>() != nullptr; }));
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::NewMetaSystemScreen>(), nullptr) << "one at a time";

    // Day one's reward: claimed, its rewards shown, the pop-up closed.
    ASSERT_TRUE(TapChild(Shown<UI::DailyRewardsPopup>(), "Panel/Claim"));
    ASSERT_TRUE(flow.Within(3, [] { return Shown<UI::RewardsScreen>() != nullptr; }));
    // Checked before Apply is tapped: the claim itself counts the day and pays the coins, and the
    // rewards screen comes after.
    EXPECT_EQ(DaysClaimed(), 1);
    const int claimed = Coins();
    EXPECT_GT(claimed, 0) << "the first day pays coins";
    ASSERT_TRUE(TapChild(Shown<UI::RewardsScreen>(), "Apply"));
    ASSERT_TRUE(flow.Within(3, [] { return FlowWorld::Ui()->GetScreen<UI::RewardsScreen>() == nullptr; }));
    ASSERT_TRUE(TapChild(Shown<UI::DailyRewardsPopup>(), "Panel/Close"));
    ASSERT_TRUE(flow.Within(3, [] { return FlowWorld::Ui()->GetScreen<UI::DailyRewardsPopup>() == nullptr; }));
    flow.Seconds(0.5f);
    EXPECT_EQ(CounterText(), std::to_string(claimed));

    ASSERT_TRUE(flow.StartRoundFromTheLobby());
    ASSERT_TRUE(flow.WinRound());
    flow.Seconds(1.0f);
    // Noted on the result screen. The counter in the lobby and the wallet after the restart must
    // match it exactly, so neither leaving the round nor starting again may pay anything more.
    const int coins = Coins();
    EXPECT_GT(coins, claimed) << "the result grants the round's coins";
    // The last check asks for the selected hero anew, so it depends on the selection being kept as
    // well as the amount.
    const int experience = Heroes::HeroesHelper::GetCurrentExperience(Heroes::HeroesHelper::GetSelectedID());
    EXPECT_GT(experience, 0);
    ASSERT_TRUE(flow.Tap("LevelCompletedScreen/Exit"));
    ASSERT_TRUE(flow.Within(5, [] { return FlowWorld::InLobby(); }));
    flow.Seconds(1.0f);
    EXPECT_EQ(CounterText(), std::to_string(coins)) << "the lobby's counter shows the wallet";

    // Started again the same day: nothing to announce or claim, everything kept.
    Restart(flow);
    ASSERT_TRUE(flow.world.RunUntil([] { return FlowWorld::InLobby(); }));
    // The first start showed its announcement within the same span, so a repeated one would have
    // had time to appear before the checks for absence.
    flow.Seconds(3.0f);
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::NewMetaSystemScreen>(), nullptr) << "a feature is announced once";
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::DailyRewardsPopup>(), nullptr) << "today's reward was claimed";
    EXPECT_EQ(DaysClaimed(), 1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(CounterText(), std::to_string(coins));
    EXPECT_EQ(Heroes::HeroesHelper::GetCurrentExperience(Heroes::HeroesHelper::GetSelectedID()), experience);
}

} // namespace
