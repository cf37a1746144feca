// The bot plays whole rounds through the game's own screens, as a player would.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "Actors/ChampionActor.h"
#include "Actors/Players/JoystickController.h"
#include "Autoplay/AutoplayRunner.h"
#include "Battle/LevelController.h"
#include "EventBus.h"
#include "GameParameters.h"
#include "Global.h"
#include "Heroes/HeroData.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/Transform.h"
#include "Platform/UI/Joystick.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Progress/ECurrencyType.h"
#include "Progress/PlayerProgress.h"
#include "TestWorld.h"
#include "UI/GameplayScreen.h"
#include "UI/LevelCompletedScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/OpponentsScreen.h"
#include "UpgradeParameters.h"

using Vorad::Autoplay::AutoplayRunner;
using Vorad::Autoplay::RoundResult;

namespace {

// Short rounds keep the runs quick; every rule of a round stays the same.
constexpr int ShortRound = 40;

// Enough frames for the rounds with their searches and screens, and then some.
int FrameBudget(int rounds) { return rounds * (ShortRound + 60) * 60; }

// The report without the timings, which differ from run to run.
std::string RepeatablePart(const AutoplayRunner& runner) {
    // Report() cannot be called on a const runner, hence the cast. Parsing and dumping again also
    // settles the layout, since the library keeps object keys sorted, so equal data gives equal
    // text.
    nlohmann::json json = nlohmann::json::parse(const_cast<AutoplayRunner&>(runner).Report().ToJson());
    return json["rounds"].dump() + " " + json["simulatedSeconds"].dump();
}

std::string PlayShortRounds(uint64_t seed, int rounds) {
    TestWorld world(true, seed);
    // Set before the runner exists, so the first round already uses the short length.
    Vorad::Global::GameParameters()->roundDuration = ShortRound;
    AutoplayRunner runner(*world.engine, rounds, seed);
    // An expectation rather than an assertion, because a function that returns a value cannot use
    // the latter; the text is returned even after a failed run.
    EXPECT_TRUE(runner.RunHeadless(FrameBudget(rounds))) << runner.Error();
    return RepeatablePart(runner);
}

// Screens outside the four steps of a round give an empty name, which the subscriber below uses to
// leave them out of the sequence.
std::string ScreenName(Vorad::UI::ScreenBase* screen) {
    if (dynamic_cast<Vorad::UI::LobbyScreen*>(screen)) return "lobby";
    if (dynamic_cast<Vorad::UI::OpponentsScreen*>(screen)) return "search";
    if (dynamic_cast<Vorad::UI::GameplayScreen*>(screen)) return "battle";
    if (dynamic_cast<Vorad::UI::LevelCompletedScreen*>(screen)) return "result";
    return "";
}

} // namespace

TEST(AutoplayFlow, PlaysRoundsBackToBackThroughTheScreens) {
    TestWorld world(true, 4);
    auto* parameters = Vorad::Global::GameParameters();
    parameters->roundDuration = ShortRound;
    std::vector<std::string> screens;
    Vorad::EventBus::ScreenShow.Subscribe([&](Vorad::UI::ScreenBase* s) {
        if (const std::string name = ScreenName(s); !name.empty()) screens.push_back(name);
    });

    using Wallet = Vorad::Progress::CurrencyTypeExtensions;
    // Taken before the runner starts, so the final comparison covers what both rounds earned and
    // spent.
    const int walletBefore = Wallet::GetAmount(Vorad::Progress::ECurrencyType::Soft);
    AutoplayRunner runner(*world.engine, 2, 4);
    std::vector<RoundResult> announced;
    runner.RoundFinished = [&](const RoundResult& r) { announced.push_back(r); };
    // Watched frame by frame: the stick is held by the bot's finger and moves the champion.
    int heldFrames = 0, pushedFrames = 0, perkPicks = 0;
    float travelled = 0;
    bool choosing = false;
    glm::vec3 last(0.0f);
    Platform::Ref<Vorad::Actors::ChampionActor> watched;
    // Ends on success, on a stall, or after 2 * (40 + 60) * 60 = 12000 frames, so a stuck bot
    // cannot hang the test.
    for (int frame = 0; frame < FrameBudget(2) && !runner.Finished() && !runner.Stalled(); ++frame) {
        runner.Frame(world.engine->Options().headlessStep);
        auto* level = Vorad::LevelController::Instance();
        // Frames spent in the lobby, the search and the result screen are still played but not
        // measured.
        if (!level || !level->IsLevelStarted()) continue;
        if (level->IsPerkChoising() != choosing) {
            // Counts a pick when the window closes, so a window that stays open for many frames
            // counts once.
            if (choosing) ++perkPicks;
            choosing = level->IsPerkChoising();
        }
        auto* joystick = Vorad::Actors::Players::JoystickController::Current();
        if (joystick && joystick->Joystick() && joystick->Joystick()->IsHeld()) {
            ++heldFrames;
            // A finger resting near the centre holds the stick without pushing it, so the two are
            // counted apart.
            if (glm::length(joystick->Direction()) > 0.5f) ++pushedFrames;
        }
        if (Vorad::Actors::ChampionActor* champion = level->Player()) {
            const glm::vec3 at = champion->transform()->Position();
            // Distance is added only if the same champion was seen on the previous measured frame.
            // Otherwise the gap between the old champion's last place and the new one's spawn
            // point, or the zero start value of last, would count as travel.
            if (watched.Get() == champion) travelled += glm::length(at - last);
            watched = champion;
            last = at;
        }
    }
    ASSERT_TRUE(runner.Finished()) << runner.Error();

    // After a round with something to buy the bot goes shopping in the lobby first.
    const std::vector<std::string> straight{"lobby", "search", "battle", "result", "search", "battle", "result"};
    const std::vector<std::string> shopping{"lobby", "search", "battle", "result",
                                            "lobby", "search", "battle", "result"};
    // Either order is accepted, because whether the first round leaves enough to buy something
    // depends on how it went.
    EXPECT_TRUE(screens == straight || screens == shopping) << testing::PrintToString(screens);
    EXPECT_GT(heldFrames, 0);
    EXPECT_GT(pushedFrames, 60);
    EXPECT_GT(travelled, 20.0f) << "the stick moved the champion about the map";
    EXPECT_GE(perkPicks, 1) << "perk windows come every " << ShortRound / 4 << " s";

    const auto& rounds = runner.Report().Rounds();
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(announced.size(), 2u);
    int coins = 0;
    for (size_t i = 0; i < rounds.size(); ++i) {
        const RoundResult& r = rounds[i];
        SCOPED_TRACE("round " + std::to_string(i + 1));
        EXPECT_EQ(r.round, static_cast<int>(i) + 1);
        EXPECT_GE(r.champions, parameters->minChampion);
        EXPECT_LE(r.champions, parameters->maxChampion);
        EXPECT_GE(r.rank, 1);
        EXPECT_LE(r.rank, r.champions);
        EXPECT_FALSE(r.scene.empty());
        EXPECT_GT(r.lengthSeconds, 0);
        // For a round of 40 seconds the limit is 42: the extra second after zero and one more as
        // margin.
        EXPECT_LE(r.lengthSeconds, ShortRound + 2.0) << "the clock ends a round a second after zero";
        // Rank and victory are tied together only when time ran out; other endings are not checked
        // against the rank.
        if (r.ending == RoundResult::EEnding::TimeUp) {
            EXPECT_EQ(r.win, r.rank == 1) << "time-out: the leader wins";
        }
        EXPECT_GE(r.coins, 0);
        EXPECT_GE(r.experience, 0);
        coins += r.coins;
    }
    // Chests pay into the wallet as well, so the round earnings are a floor.
    const int spent = runner.Bot().BattlerUpgradesBought() * Vorad::Global::UpgradeParameters()->BattlerUpgradeCost();
    // Spending is added back before comparing. With 200 coins earned and 150 spent the wallet
    // grows by 50, and 50 + 150 gives the 200 again.
    EXPECT_GE(Wallet::GetAmount(Vorad::Progress::ECurrencyType::Soft) + spent - walletBefore, coins);
}

TEST(AutoplayFlow, BetweenRoundsTheBotSpendsPointsAndCoinsOnUpgrades) {
    TestWorld world(true, 5);
    Vorad::Global::GameParameters()->roundDuration = ShortRound;
    using Wallet = Vorad::Progress::CurrencyTypeExtensions;
    // Enough for exactly two battler upgrades of 150 before the round pays anything: 320 - 300
    // leaves 20.
    Wallet::Add(Vorad::Progress::ECurrencyType::Soft, 320);
    const int hero = Vorad::Heroes::HeroesHelper::GetSelectedID();
    // The points go to the selected hero, whose upgrades are the ones read back from the report
    // below.
    Vorad::Heroes::HeroesHelper::GetHeroData(hero)->AddImprovementPoints(4);
    // Coins and points are saved before the runner is created, so the bot finds them on its first
    // visit to the lobby.
    Vorad::Global::PlayerProgress()->Save();

    AutoplayRunner runner(*world.engine, 1, 5);
    ASSERT_TRUE(runner.RunHeadless(FrameBudget(1))) << runner.Error();
    EXPECT_EQ(runner.Bot().ChampionUpgradesBought(), 2);
    EXPECT_EQ(runner.Bot().BattlerUpgradesBought(), 2);
    const auto& player = runner.Report().Player();
    EXPECT_EQ(player.championUpgradesBought, 2);
    // One stat after the other: damage, then health.
    EXPECT_GT(player.heroUpgrades.damage, 1.0f);
    EXPECT_GT(player.heroUpgrades.health, 1.0f);
    // An exact comparison is fine here: a multiplier that was not upgraded keeps its starting
    // value of one.
    EXPECT_EQ(player.heroUpgrades.armor, 1.0f);
    ASSERT_FALSE(player.battlers.empty());
    EXPECT_GT(player.battlers[0].upgrades.damage, 1.0f);
    EXPECT_GE(player.softCoins, 20) << "two upgrades of 150 from 320, before the round's earnings";
}

TEST(AutoplayFlow, TheSameSeedPlaysTheSameRounds) {
    const std::string first = PlayShortRounds(9, 1);
    // This run gets a new world and runner, so anything carried over from the first run would show
    // up as a difference.
    const std::string second = PlayShortRounds(9, 1);
    EXPECT_EQ(first, second);
    // Two empty reports would also be equal, so this makes sure that a round was really recorded.
    EXPECT_NE(first.find("\"result\""), std::string::npos) << first;
}
