/*
 * Checks the result screen at the end of a round: what it shows, and that it pays the round's
 * coins and experience once, on a win as on a loss, and nothing when nothing was earned. The
 * fixture goes to the lobby, sets the roster, notes the balances and starts a round from there.
 * Each test then brings up the screen, by winning the round or by showing it directly, and
 * compares the balances with the ones noted before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FlowWorld.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/GameObject.h"
#include "Platform/Preferences.h"
#include "Platform/Transform.h"
#include "Platform/UI/Text.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Progress/PlayerProgress.h"
#include "UI/GameplayScreen.h"

using namespace Vorad;
using UI::LevelCompletedScreen;

namespace {

int Coins() { return Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft); }
int Experience() { return Heroes::HeroesHelper::GetCurrentExperience(Heroes::HeroesHelper::GetSelectedID()); }
// Reads the stored progress back from the preferences and compares it with the one in memory, so a
// grant that was not written out gives false. An empty result from the parse gives false too.
bool SavedAsHeld() {
    auto stored =
        Progress::PlayerProgress::FromJson(Platform::Preferences::GetString(Progress::PlayerProgress::PrefsKey));
    return stored && *stored == *Progress::PlayerProgress::Instance();
}
std::string TextAt(LevelCompletedScreen* screen, const char* path) {
    return screen->transform()->Find(path)->gameObject()->GetComponent<Platform::UI::Text>()->GetText();
}
bool Shown(LevelCompletedScreen* screen, const char* path) {
    return screen->transform()->Find(path)->gameObject()->ActiveSelf();
}

class ResultScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(flow.ReachLobby());
        FlowWorld::UseRoster(3, 3);
        // The balances are noted before the round starts, so any later difference is what the
        // round paid.
        coinsBefore = Coins();
        experienceBefore = Experience();
        ASSERT_TRUE(flow.StartRoundFromTheLobby());
    }
    FlowWorld flow;
    int coinsBefore = 0;
    int experienceBefore = 0;
};

TEST_F(ResultScreen, AWonRoundGrantsItsEarningsOnceAndSaves) {
    ASSERT_TRUE(flow.WinRound());
    LevelCompletedScreen* screen = FlowWorld::Result();
    const LevelController* level = FlowWorld::Level();
    const int coins = level->EarnedCoins();
    const int experience = level->EarnedExperience();
    ASSERT_GT(coins, 0);
    ASSERT_GT(experience, 0);

    EXPECT_EQ(Coins(), coinsBefore + coins);
    EXPECT_EQ(Experience(), experienceBefore + experience);
    EXPECT_TRUE(SavedAsHeld()) << "the grant is in the stored record";
    EXPECT_TRUE(Shown(screen, "Victory"));
    EXPECT_FALSE(Shown(screen, "Defeat"));
    EXPECT_EQ(TextAt(screen, "ChampionKillsRow/ChampionKills"), "2");
    EXPECT_EQ(TextAt(screen, "BattlersKillsRow/BattlersKills"), std::to_string(level->BattlersKills()));
    EXPECT_EQ(TextAt(screen, "UseBonusesRow/UseBonuses"), std::to_string(level->UseBonuses()));

    // Tiles: coins, then experience, each after the one before.
    Platform::Transform* tiles = screen->RewardsRoot();
    ASSERT_TRUE(tiles->gameObject()->ActiveSelf());
    ASSERT_EQ(tiles->ChildCount(), 2);
    auto scale = [&](int i) { return tiles->GetChild(i)->LocalScale().x; };
    auto value = [&](int i) {
        return tiles->GetChild(i)->Find("Value")->gameObject()->GetComponent<Platform::UI::Text>()->GetText();
    };
    EXPECT_EQ(value(0), std::to_string(coins));
    EXPECT_EQ(value(1), std::to_string(experience));
    // Time since the win: at 0.7 s no tile has started, at 0.95 s the first has but the second,
    // due at 1.0 s, has not, and at 1.05 s both have.
    flow.Seconds(0.7f);
    EXPECT_EQ(scale(0), 0.0f);
    flow.Seconds(0.25f);
    EXPECT_GT(scale(0), 0.0f) << "the first tile from 0.75 s";
    EXPECT_EQ(scale(1), 0.0f);
    flow.Seconds(0.1f);
    EXPECT_GT(scale(1), 0.0f) << "the second 0.25 s later";
    EXPECT_EQ(FlowWorld::Ui()->GetScreen<UI::GameplayScreen>(), nullptr) << "the battle screen made way";

    // Neither showing the screen again nor later deaths pay the round twice.
    screen->Show(std::make_shared<LevelCompletedScreen::Parameters>());
    // Any rival alive at this point is killed for the player's team, the kind of kill that earns
    // during a round; the balances below still have to stay put.
    for (Actors::ChampionActor* rival : FlowWorld::Level()->ChampionActors())
        if (rival && rival != FlowWorld::Level()->Player() && !rival->IsDead())
            rival->DealDamage(1e9f, FlowWorld::Level()->Player()->TeamID(), false);
    flow.Seconds(2);
    EXPECT_EQ(Coins(), coinsBefore + coins);
    EXPECT_EQ(Experience(), experienceBefore + experience);
    EXPECT_EQ(tiles->ChildCount(), 2);
}

TEST_F(ResultScreen, ALostRoundStillGrantsWhatItEarned) {
    // One rival of two falls: the round runs on with earnings to its name.
    LevelController* level = FlowWorld::Level();
    level->ChampionActors()[1]->DealDamage(1e9f, level->Player()->TeamID(), false);
    flow.Seconds(0.5f);
    // No result yet: one rival is still standing, so the round has not been paid when its earnings
    // are read.
    ASSERT_EQ(FlowWorld::Result(), nullptr);
    const int coins = level->EarnedCoins();
    const int experience = level->EarnedExperience();
    ASSERT_GT(coins, 0);

    auto lost = std::make_shared<LevelCompletedScreen::Parameters>();
    lost->IsWin = false;
    // The test shows the losing screen itself; IsWin picks the banner, while coins and experience
    // are paid just as after a win.
    LevelCompletedScreen* screen = FlowWorld::Ui()->ShowScreen<LevelCompletedScreen>(lost);
    EXPECT_FALSE(Shown(screen, "Victory"));
    EXPECT_TRUE(Shown(screen, "Defeat"));
    EXPECT_EQ(Coins(), coinsBefore + coins);
    EXPECT_EQ(Experience(), experienceBefore + experience);
    EXPECT_EQ(screen->RewardsRoot()->ChildCount(), 2);
}

TEST_F(ResultScreen, NothingEarnedHidesTheRewardsAndGrantsNothing) {
    // Shown straight after the round begins, before any kill, so the round's earnings are zero and
    // there is nothing to pay.
    auto parameters = std::make_shared<LevelCompletedScreen::Parameters>();
    LevelCompletedScreen* screen = FlowWorld::Ui()->ShowScreen<LevelCompletedScreen>(parameters);
    ASSERT_NE(screen, nullptr);
    // The rewards root is switched off as a whole rather than left visible without tiles.
    EXPECT_FALSE(screen->RewardsRoot()->gameObject()->ActiveSelf());
    EXPECT_EQ(screen->RewardsRoot()->ChildCount(), 0);
    EXPECT_TRUE(screen->GrantedRewards().empty());
    EXPECT_EQ(Coins(), coinsBefore);
    EXPECT_EQ(Experience(), experienceBefore);
    EXPECT_EQ(TextAt(screen, "ChampionKillsRow/ChampionKills"), "0");
}

} // namespace
