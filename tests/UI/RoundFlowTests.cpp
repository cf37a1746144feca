/*
 * Plays the whole loop from lobby to opponent search to round to result, and from there back to
 * the lobby or into another round. Each test drives the shipped buttons through FlowWorld and then
 * checks three things that must agree: the loaded content scene, the running level and the screens
 * on show. The rival names drawn by the search are carried along to prove that the round uses the
 * same ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowWorld.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "UI/GameplayScreen.h"

using namespace Vorad;

namespace {

int Coins() { return Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft); }

TEST(RoundFlow, TheLobbyStartButtonSearchesThenStartsTheRoundWithTheDrawnRivals) {
    FlowWorld flow;
    ASSERT_TRUE(flow.ReachLobby());
    ASSERT_TRUE(flow.Tap("LobbyScreen/Start"));
    auto* search = FlowWorld::Ui()->GetScreen<UI::OpponentsScreen>();
    ASSERT_NE(search, nullptr);
    // Copied, because the search screen is gone by the time the names are compared with those of
    // the level.
    const std::vector<std::string> rivals = search->PlayerNames();
    ASSERT_FALSE(rivals.empty());
    EXPECT_FALSE(FlowWorld::Ui()->IsLobbyScreenActive()) << "the search covers the lobby";

    // The lobby stays up behind the search until its countdown has run out.
    flow.Seconds(8.9f);
    EXPECT_EQ(flow.Content(), "Scenes/Lobby");
    EXPECT_NE(FlowWorld::Ui()->GetScreen<UI::LobbyScreen>(), nullptr);

    // Together with the 8.9 seconds above, the round has to be running within 11.9 seconds of the
    // search.
    ASSERT_TRUE(flow.Within(3, [] { return FlowWorld::RoundRunning(); }));
    EXPECT_EQ(flow.Content(), GameController::Instance()->LastGameplayScene());
    EXPECT_EQ(FlowWorld::Level()->PlayerNames(), rivals);
    // The player's own champion is the one added to the rivals.
    EXPECT_EQ(FlowWorld::Level()->ChampionActors().size(), rivals.size() + 1);
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::LobbyScreen>(), nullptr);
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::OpponentsScreen>(), nullptr);
}

TEST(RoundFlow, ExitOnTheResultReturnsToTheLobby) {
    FlowWorld flow;
    ASSERT_TRUE(flow.StartRoundFromTheLobby());
    ASSERT_TRUE(flow.WinRound());
    flow.Seconds(0.5f);
    ASSERT_TRUE(flow.Tap("LevelCompletedScreen/Exit"));
    ASSERT_TRUE(flow.Within(5, [] { return FlowWorld::InLobby(); }));
    EXPECT_EQ(flow.Content(), "Scenes/Lobby");
    EXPECT_TRUE(GameController::Instance()->IsLobby());
    EXPECT_EQ(FlowWorld::Level(), nullptr);
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::LevelCompletedScreen>(), nullptr);
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::GameplayScreen>(), nullptr);
    EXPECT_TRUE(FlowWorld::Ui()->IsLobbyScreenActive());
}

TEST(RoundFlow, TryAgainSearchesAgainAndStartsANewRoundInANewBattleScene) {
    FlowWorld flow;
    ASSERT_TRUE(flow.StartRoundFromTheLobby());
    ASSERT_TRUE(flow.WinRound());
    flow.Seconds(0.5f);
    // Read after the result has had half a second, so the first round's pay is already in; any
    // later change would be a second payment or a loss.
    const int coinsAfterFirst = Coins();
    // Both Refs outlive what they point to, which lets the test see the old level and its scene
    // object go.
    Platform::Ref<LevelController> first(FlowWorld::Level());
    Platform::Ref<Platform::GameObject> firstScene(first->gameObject());

    ASSERT_TRUE(flow.Tap("LevelCompletedScreen/Again"));
    auto* search = FlowWorld::Ui()->GetScreen<UI::OpponentsScreen>();
    ASSERT_NE(search, nullptr) << "a new search opens over the finished round";
    const std::vector<std::string> rivals = search->PlayerNames();
    flow.Seconds(1);
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::LevelCompletedScreen>(), nullptr);
    EXPECT_TRUE(first) << "the old round stays behind the search";

    // Waiting for the first level to be gone as well keeps the old round from being taken for the
    // new one.
    ASSERT_TRUE(flow.Within(12, [&] { return !first && FlowWorld::RoundRunning(); }));
    EXPECT_FALSE(firstScene) << "the old battle scene is gone";
    EXPECT_EQ(flow.Content(), GameController::Instance()->LastGameplayScene());
    EXPECT_EQ(FlowWorld::Level()->PlayerNames(), rivals);
    EXPECT_EQ(FlowWorld::Level()->EarnedCoins(), 0) << "a new round starts from nothing";
    EXPECT_FALSE(GameController::Instance()->IsLobby());
    EXPECT_EQ(Coins(), coinsAfterFirst) << "the first round was paid once";
    EXPECT_NE(FlowWorld::Ui()->GetScreen<UI::GameplayScreen>(), nullptr);
}

} // namespace
