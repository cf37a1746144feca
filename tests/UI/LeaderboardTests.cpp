/*
 * Checks the ranking board of the battle screen against champions spawned in a test world. Each
 * test hands the champions to the panel through SetPlayers and lets time pass before it reads the
 * lines back, since the board updates as frames run. Strength comes from the battlers added to a
 * team, while a death drops a line below the living. Order, icons, texts and sibling indices are
 * then compared with the expected rank.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleScreenWorld.h"
#include "Platform/Transform.h"
#include "UI/LeaderboardLine.h"
#include "UI/LeaderboardPanel.h"

using namespace Vorad;
using Line = UI::LeaderboardLine;

namespace {

class LeaderboardTest : public BattleScreenWorld {
protected:
    void SetUp() override {
        BattleScreenWorld::SetUp();
        ASSERT_NE(ShowScreen(), nullptr);
        panel = screen->LeaderboardPanel();
        ASSERT_NE(panel, nullptr);
    }

    // The names in ranking order.
    std::vector<std::string> Ranking() const {
        std::vector<std::string> names;
        for (const auto& line : panel->ActiveLines()) names.push_back(line ? line->PlayerName() : "?");
        return names;
    }

    std::string IconOf(const Line& line, Line::ETypeLine type) const {
        const std::string* icon = line.GetIcon(type);
        return icon ? *icon : "";
    }

    // Dies and comes back until the next death is the given one.
    static void Kill(Actors::ChampionActor* champion, int times) {
        // Kill(c, 3) dies, revives, dies, revives and dies: a revival before each death but the
        // first. The champion ends up dead, with the wait that belongs to its latest death.
        for (int i = 0; i < times; ++i) {
            if (i > 0) champion->Revive();
            champion->Die(0);
        }
    }

    UI::LeaderboardPanel* panel = nullptr;
};

TEST_F(LeaderboardTest, LivingRankByStrengthThenTheDeadBySoonestReturnThenTheDestroyed) {
    Actors::ChampionActor* player = Champion(PlayerTemplate, 1);
    Actors::ChampionActor* ash = Champion(RivalTemplate, 2, "Ash");
    Actors::ChampionActor* birch = Champion(RivalTemplate, 3, "Birch");
    Actors::ChampionActor* cedar = Champion(RivalTemplate, 4, "Cedar");
    Actors::ChampionActor* dove = Champion(RivalTemplate, 5, "Dove");
    Actors::ChampionActor* fir = Champion(RivalTemplate, 6, "Fir");
    ASSERT_TRUE(player && ash && birch && cedar && dove && fir);
    // Two battlers go to Ash's team and one to the player's, which gives the top three distinct
    // strengths; the asserts below confirm this before the ranking relies on it.
    Battler(2);
    Battler(2);
    Battler(1);
    ASSERT_GT(ash->TeamDamage(), player->TeamDamage());
    ASSERT_GT(player->TeamDamage(), birch->TeamDamage());

    // Listed in spawn order, the weakest and the dead first: the sort does the work.
    panel->SetPlayers({fir, dove, cedar, birch, player, ash});
    Kill(cedar, 1); // back in 5 s
    Kill(dove, 2);  // back in 10 s
    Kill(fir, 3);   // no revivals left: gone once it has fallen
    // After 3.2 s Fir is destroyed while Cedar and Dove are still waiting, so all three groups are
    // on the board at once.
    Seconds(3.2f);

    EXPECT_EQ(Ranking(), (std::vector<std::string>{"Ash", "You", "Birch", "Cedar", "Dove", "Fir"}));
    const auto& lines = panel->ActiveLines();
    const Line::ETypeLine icons[] = {Line::ETypeLine::P1st,   Line::ETypeLine::P2nd,   Line::ETypeLine::P3rd,
                                     Line::ETypeLine::Revive, Line::ETypeLine::Revive, Line::ETypeLine::Dead};
    for (size_t p = 0; p < lines.size(); ++p) {
        SCOPED_TRACE("place " + std::to_string(p));
        EXPECT_EQ(lines[p]->IconSprite(), IconOf(*lines[p], icons[p]));
        EXPECT_EQ(lines[p]->transform()->GetSiblingIndex(), static_cast<int>(p)) << "display order follows the rank";
    }
    EXPECT_EQ(lines[0]->ScoreText(), "<color=#FFB614>" + std::to_string(ash->TeamDamage()) + " GEAR</color>");
    // 5 s and 10 s less the 3.2 s waited, truncated.
    EXPECT_EQ(lines[3]->ScoreText(), "<color=#FF0000>dead (00:01)</color>");
    EXPECT_EQ(lines[4]->ScoreText(), "<color=#FF0000>dead (00:06)</color>");
    EXPECT_TRUE(lines[5]->IsDestroyed());
    EXPECT_EQ(lines[5]->ScoreText(), Line::DestroyedText);

    // Cedar comes back with the strength of Birch, Dove moves up among the dead.
    Seconds(2.5f);
    EXPECT_FALSE(cedar->IsDead());
    // 5.7 s have now passed, so Cedar's 5 s are over and Dove has 4.3 s left. Places 2 and 3 are
    // left unchecked, because Cedar and Birch are equally strong and may stand in either order.
    const std::vector<std::string> ranking = Ranking();
    ASSERT_EQ(ranking.size(), 6u);
    EXPECT_EQ(ranking[0], "Ash");
    EXPECT_EQ(ranking[1], "You");
    EXPECT_EQ(ranking[4], "Dove");
    EXPECT_EQ(ranking[5], "Fir") << "a destroyed line stays last for good";
    EXPECT_EQ(lines[5]->IconSprite(), IconOf(*lines[5], Line::ETypeLine::Dead));
}

TEST_F(LeaderboardTest, ThePlayersLineReadsYouAndSpareLinesAreHidden) {
    Actors::ChampionActor* player = Champion(PlayerTemplate, 1);
    Actors::ChampionActor* ash = Champion(RivalTemplate, 2, "Ash");
    Actors::ChampionActor* birch = Champion(RivalTemplate, 3, "Birch");
    panel->SetPlayers({player, ash, birch});
    world.Frames(2);

    ASSERT_EQ(panel->ActiveLines().size(), 3u);
    int hidden = 0;
    std::vector<Line*> all;
    // The true includes inactive children; without it the hidden spare lines would not be found.
    panel->gameObject()->GetComponentsInChildren(all, true);
    for (Line* line : all) hidden += line->gameObject()->ActiveSelf() ? 0 : 1;
    EXPECT_EQ(hidden, static_cast<int>(all.size()) - 3);
    EXPECT_GE(all.size(), 6u) << "the screen carries a line for every champion a round can have";

    for (const auto& line : panel->ActiveLines()) {
        // The line is recognised by its champion and not by its name, as the player's line reads
        // You.
        const bool mine = line->Champion() == player;
        EXPECT_EQ(line->IsHighlighted(), mine);
        EXPECT_EQ(line->NameText(), mine ? "You:" : line->Champion()->PlayerName() + ":");
    }
}

TEST_F(LeaderboardTest, TheBoardResortsOnlyWhenAShownScoreChanges) {
    Actors::ChampionActor* player = Champion(PlayerTemplate, 1);
    Actors::ChampionActor* ash = Champion(RivalTemplate, 2, "Ash");
    Battler(1);
    panel->SetPlayers({ash, player});
    world.Frames(2);
    ASSERT_EQ(Ranking(), (std::vector<std::string>{"You", "Ash"}));

    int updates = 0;
    // Subscribed only after the first sort, so the count covers changes from here on, over both
    // lines together.
    for (const auto& line : panel->ActiveLines()) line->Updated.Subscribe([&] { ++updates; });
    world.Frames(30);
    EXPECT_EQ(updates, 0) << "steady scores neither rewrite the text nor re-sort";

    // Both battlers arrive before the next frame, so Ash's score changes once and a single update
    // is reported, though Ash overtakes the player with two battlers to one.
    Battler(2);
    Battler(2);
    world.Frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Ranking(), (std::vector<std::string>{"Ash", "You"}));
}

} // namespace
