/*
 * Plays rounds in loaded battle scenes and checks the rules of the level controller: when perk
 * windows open, what ends a round and who wins, which deaths pay, when battlers and bosses arrive,
 * and which team and material each champion gets. A test builds a RoundWorld, sets the round's
 * parameters before Start so that the round begins with them, then steps time with RunUntil or
 * Seconds and reads round.level. RunUntil tells whether its condition came true within the given
 * seconds, so a limit just above the expected moment also catches events that come too late. In
 * the champion list the player is first and the rivals follow in the order given to Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Actors/ActorConfig.h"
#include "Battle/RoundWorld.h"
#include "Configuration/ConfigurationParameters.h"
#include "Configuration/DamagePerkParameters.h"
#include "Configuration/PerkBank.h"
#include "Configuration/PlayerConfigurationController.h"
#include "EventBus.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Scene.h"
#include "Progress/PlayerProgress.h"
#include "UI/GameplayScreen.h"
#include "UI/LeaderboardLine.h"
#include "UI/LeaderboardPanel.h"
#include "UI/LevelCompletedScreen.h"

using namespace Vorad;
using Vorad::Actors::BattlerActor;
using Vorad::Actors::ChampionActor;

namespace {

// One step at 60 frames a second; the time checks below allow one or two of these as tolerance.
constexpr float Frame = 1.0f / 60;

// One match on any renderer and any material slot is enough, so a unit may wear other materials
// beside its team's.
bool Wears(Actors::Actor* actor, const Platform::MaterialRef& material) {
    std::vector<Platform::Renderer*> renderers;
    actor->gameObject()->GetComponentsInChildren(renderers, true);
    for (auto* r : renderers)
        for (const auto& m : r->SharedMaterials())
            if (m == material) return true;
    return false;
}

// ---- The clock: perk windows and the time-out ----

TEST(Round, PerkWindowsOpenAtEvenStepsOfTheRoundAndEachPickMovesToTheNextSet) {
    RoundWorld round;
    RoundWorld::UseRound(20);
    ASSERT_TRUE(round.Start({"Ash"}));
    // 20 s / (3 sets + 1) = 5 s, which puts the windows at 5, 10 and 15 s.
    EXPECT_EQ(round.level->PerkChoiceDuration(), 5) << "20 s shared by three windows and the stretch after them";
    const auto* loadout = round.level->PlayerConfigurationController();
    ASSERT_NE(loadout, nullptr);
    ASSERT_EQ(loadout->SelectedPlayerConfiguration().SetList().size(), 3u);

    std::vector<int64_t> opened;
    std::vector<int> picked;
    // The condition doubles as an observer that runs while the round plays: it notes when each
    // window opens, picks a perk as soon as it can, and stops the run at game over.
    round.RunUntil(
        [&] {
            // CurrentPerkSetIndex counts the windows opened so far, so it exceeds the number of
            // entries only when a new window has just opened, and each one is noted once.
            if (round.level->CurrentPerkSetIndex() > static_cast<int>(opened.size()))
                opened.push_back(round.RoundSeconds());
            if (round.level->IsPerkChoising()) {
                const auto& sets = loadout->SelectedPlayerConfiguration().SetList();
                EXPECT_EQ(round.Hud()->PerkChoice()->Set(), &sets[static_cast<size_t>(loadout->DisplayedNumber())]);
                EXPECT_EQ(round.TilesOnScreen(), 3u);
                // A successful pick has already moved DisplayedNumber on to the next set, so the
                // set picked from is one less.
                if (round.PickFirstPerk()) picked.push_back(loadout->DisplayedNumber() - 1);
            }
            return round.level->IsGameOver();
        },
        25);
    EXPECT_EQ(opened, (std::vector<int64_t>{5, 10, 15})) << "no window at the end of the round";
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(round.level->NeedSelectPerks(), 0);
    EXPECT_FALSE(round.level->IsPerkChoising());
    EXPECT_EQ(loadout->SelectedPlayerConfiguration().GetSelectedPerks().size(), 3u);
}

TEST(Round, WithoutPerkSetsNoWindowEverOpens) {
    RoundWorld round;
    auto counts = std::make_shared<Configuration::ConfigurationParameters>();
    counts->countSets = 0;
    // Has to be in place before Start, which builds the player's perk sets.
    Configuration::ConfigurationParameters::SetInstance(counts);
    RoundWorld::UseRound(6);
    ASSERT_TRUE(round.Start({"Ash"}));
    // With no sets the whole round is the one stretch left: 6 / (0 + 1) = 6.
    EXPECT_EQ(round.level->PerkChoiceDuration(), 6);
    EXPECT_TRUE(round.level->PlayerConfigurationController()->SelectedPlayerConfiguration().SetList().empty());
    // The time-out comes one second after zero, at 7 s, so a limit of 8 s leaves room for it.
    ASSERT_TRUE(round.RunUntil([&] { return round.level->IsGameOver(); }, 8));
    EXPECT_EQ(round.level->CurrentPerkSetIndex(), 0);
    EXPECT_EQ(round.level->NeedSelectPerks(), 0);
}

TEST(Round, WindowsThatOpenWhileThePlayerIsDownWaitAndThenComeOneAfterAnother) {
    RoundWorld round;
    RoundWorld::UseRound(40, 18); // windows at 10, 20 and 30 s
    // Two rivals: with one, the player's fall would leave it the last one standing.
    ASSERT_TRUE(round.Start({"Ash", "Birch"}));
    // Falling at 4 s with a wait of 18 s brings the player back at 22 s, after the windows at 10
    // and 20 s and before the one at 30 s.
    ASSERT_TRUE(round.RunUntil([&] { return round.RoundSeconds() >= 4; }, 6));
    round.Player()->Die(round.Rival(0)->TeamID());

    // 21 s lies between the second window and the player's return, so both windows must be waiting
    // and none may be on screen.
    ASSERT_TRUE(round.RunUntil([&] { return round.RoundSeconds() >= 21; }, 18));
    EXPECT_TRUE(round.Player()->IsDead()) << "back at 22 s";
    EXPECT_EQ(round.level->CurrentPerkSetIndex(), 2);
    // Counts windows that have opened but have not been answered yet.
    EXPECT_EQ(round.level->NeedSelectPerks(), 2);
    EXPECT_FALSE(round.level->IsPerkChoising());
    EXPECT_EQ(round.Hud()->PerkChoice(), nullptr);

    ASSERT_TRUE(round.RunUntil([&] { return !round.Player()->IsDead() && round.level->IsPerkChoising(); }, 3));
    const auto& sets = round.level->PlayerConfigurationController()->SelectedPlayerConfiguration().SetList();
    for (size_t set = 0; set < 2; ++set) {
        SCOPED_TRACE("set " + std::to_string(set));
        // The waiting sets follow each other at once; the short limit fails if the second one
        // waits for the next window's time.
        ASSERT_TRUE(round.RunUntil([&] { return round.Hud()->PerkChoice() != nullptr; }, 0.1f));
        EXPECT_EQ(round.Hud()->PerkChoice()->Set(), &sets[set]);
        ASSERT_TRUE(round.PickFirstPerk());
        // Two were waiting, so 1 is left after the first pick and 0 after the second.
        EXPECT_EQ(round.level->NeedSelectPerks(), static_cast<int>(1 - set));
        // Lets the answered choice leave the screen before the next pass looks for one.
        round.Seconds(2 * Frame);
    }
    EXPECT_FALSE(round.level->IsPerkChoising());
    // The window at 30 s has not opened yet, so the third set still has no perk selected, which
    // reads as 0.
    EXPECT_EQ(sets[2].SelectedPerk(), 0);
}

TEST(Round, TheTimeOutComesASecondAfterZeroAndTheLeaderboardsFirstLineDecides) {
    // Both outcomes are played, so a rule that favoured the same side each time could not pass.
    for (const bool playerLeads : {true, false}) {
        SCOPED_TRACE(playerLeads ? "player leads" : "rival leads");
        RoundWorld round;
        RoundWorld::UseRound(8);
        ASSERT_TRUE(round.Start({"Ash"}));
        ChampionActor* strong = playerLeads ? round.Player() : round.level->ChampionActors()[1];
        // Twelve extra battlers put the chosen side clearly at the top of the leaderboard, and
        // they stand beside its champion.
        for (int i = 0; i < 12; ++i)
            round.level->SpawnBattler(strong->transform()->Position() + glm::vec3(0, 0, 1), strong->TeamID());

        bool firstIsPlayer = false;
        round.RunUntil(
            [&] {
                // Returns before the board is read, so firstIsPlayer keeps the order from the last
                // step in which the round was still running.
                if (round.level->IsGameOver()) return true;
                const auto& lines = round.Ui()->GetScreen<UI::GameplayScreen>()->LeaderboardPanel()->ActiveLines();
                firstIsPlayer = !lines.empty() && lines.front()->Champion() == round.Player();
                return false;
            },
            12);
        ASSERT_TRUE(round.level->IsGameOver());
        EXPECT_EQ(round.level->RemainingTime(), -1) << "over within a check of passing zero";
        // 8 s of round plus the one second during which the clock shows zero.
        EXPECT_EQ(round.RoundSeconds(), 9);
        EXPECT_EQ(firstIsPlayer, playerLeads);
        EXPECT_EQ(round.level->IsWin(), playerLeads);
        EXPECT_FALSE(round.level->IsLevelStarted());
        EXPECT_TRUE(round.ResultComesUp());
    }
}

TEST(Round, TheRoundIsNotOverWhileTheClockShowsZero) {
    RoundWorld round;
    RoundWorld::UseRound(6);
    ASSERT_TRUE(round.Start({"Ash"}));
    ASSERT_TRUE(round.RunUntil([&] { return round.level->RemainingTime() == 0; }, 7));
    // The clock reaches 0 at 6 s and the round ends at about 7 s. After 0.9 s it must still be
    // running, and the 0.5 s allowed below must be enough to see it end.
    round.Seconds(0.9f);
    EXPECT_EQ(round.level->RemainingTime(), 0);
    EXPECT_FALSE(round.level->IsGameOver());
    EXPECT_TRUE(round.RunUntil([&] { return round.level->IsGameOver(); }, 0.5f));
}

// ---- Last champion standing ----

TEST(Round, TheLastChampionStandingEndsTheRoundAtTheNextCheck) {
    struct Case {
        const char* name;
        std::vector<std::string> rivals;
        bool killPlayer;
        bool killRivals;
        // Whether the round is over within a second of the deaths. If it is false, win is not
        // looked at.
        bool ends;
        bool win;
    };
    // In the last row nobody is left standing, so there is no last champion and the round goes on.
    const Case cases[] = {
        {"every rival falls", {"Ash", "Birch"}, false, true, true, true},
        {"the player falls", {"Ash"}, true, false, true, false},
        {"nobody to fight", {}, false, false, true, true},
        {"the player and the last rival fall together", {"Ash"}, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundWorld round;
        RoundWorld::UseRound(60);
        ASSERT_TRUE(round.Start(c.rivals));
        round.Seconds(0.5f);
        // Without rivals the player is the last one standing from the start, so that round is over
        // before any kill; the others must still be running.
        ASSERT_EQ(round.level->IsGameOver(), c.rivals.empty());
        const auto champions = round.level->ChampionActors();
        ASSERT_EQ(champions.size(), c.rivals.size() + 1);
        if (c.killRivals)
            for (size_t i = 1; i < champions.size(); ++i) champions[i]->Die(champions[0]->TeamID());
        // No time passes between the kills, so the next check finds both sides down together.
        // Index 1 is valid because each row that kills the player has a rival.
        if (c.killPlayer) champions[0]->Die(champions[1]->TeamID());
        const double killedAt = round.GameSeconds();
        const bool ended = round.RunUntil([&] { return round.level->IsGameOver(); }, 1);
        EXPECT_EQ(ended, c.ends);
        if (!c.ends) continue;
        // With no rivals the round ended before killedAt was taken, so the delay would mean
        // nothing.
        if (!c.rivals.empty()) {
            // The controller looks at the champions once per TimeUpdateInterval, so the end may
            // lag a death by one interval and a frame.
            EXPECT_LE(round.GameSeconds() - killedAt, LevelController::TimeUpdateInterval + Frame);
        }
        EXPECT_EQ(round.level->IsWin(), c.win);
        EXPECT_TRUE(round.ResultComesUp());
    }
}

// ---- Counted deaths ----

TEST(Round, EarningsAndKillsCountEveryDeathCausedByThePlayersTeam) {
    RoundWorld round;
    RoundWorld::UseRound(60);
    ASSERT_TRUE(round.Start({"Ash", "Birch"}));
    const int team = round.Player()->TeamID();
    // Its team is used as the killer of the rival's battler, to show that kills by the player's
    // units count like the champion's own.
    BattlerActor* own = round.level->SpawnBattler(round.Player()->transform()->Position(), team);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(round.RunUntil([&] { return round.level->Boss() != nullptr; }, 11));
    round.Seconds(2 * Frame); // the boss takes its team in its first frame

    // Filled by the event for each announced death, together with the team that caused it.
    std::vector<std::pair<Actors::Actor*, int>> announced;
    auto token = EventBus::EnemySpawnedByScenarioDeath.Subscribe(
        [&](Actors::Actor* actor, int killer) { announced.emplace_back(actor, killer); });

    // Coins are drawn from a range per death, so only the sums of the minimums and maximums can be
    // expected.
    int coinsMin = 0, coinsMax = 0;
    float experience = 0;
    // Call it before the actor dies, while its reward and config can still be read. Each reward is
    // truncated before it is added, so two of 1.5 would make 2 and not 3.
    auto expectPaid = [&](Actors::Actor* actor) {
        experience += std::trunc(actor->ExperienceReward());
        coinsMin += actor->Config()->coinsReward.min;
        coinsMax += actor->Config()->coinsReward.max;
    };
    // Killed by the player's battler: its team is the player's.
    BattlerActor* rivalBattler =
        round.level->SpawnBattler(round.Rival(0)->transform()->Position(), round.Rival(0)->TeamID());
    expectPaid(rivalBattler);
    rivalBattler->DealDamage(1e9f, own->TeamID(), false);
    ChampionActor* rival = round.Rival(0);
    expectPaid(rival);
    rival->DealDamage(1e9f, team, false);
    Actors::BossActor* boss = round.level->Boss();
    expectPaid(boss);
    boss->Die(team);
    // Deaths the rivals caused pay nothing.
    round.level->SpawnBattler(round.Rival(1)->transform()->Position(), round.Rival(1)->TeamID())
        ->Die(round.Rival(0)->TeamID());
    round.Rival(1)->Die(round.Rival(0)->TeamID());

    // The second rival fell to the first rival's team, so only one champion kill belongs to the
    // player.
    EXPECT_EQ(round.level->ChampionKills(), 1);
    EXPECT_EQ(round.level->BattlersKills(), 2) << "a battler and the boss";
    EXPECT_GE(round.level->EarnedCoins(), coinsMin);
    EXPECT_LE(round.level->EarnedCoins(), coinsMax);
    // The summed rewards pass through the selected hero's calculation, so the expected value has
    // to be built with the same helper and not compared with the raw sum.
    EXPECT_EQ(
        round.level->EarnedExperience(),
        Heroes::HeroesHelper::CalculateExperience(Heroes::HeroesHelper::GetSelectedID(), static_cast<int>(experience)));
    EXPECT_GT(round.level->EarnedExperience(), 0);
    // Two battlers, two rivals and the boss: a death is announced whoever caused it, though only
    // three of these five paid.
    EXPECT_EQ(announced.size(), 5u);
    EXPECT_EQ(announced.front().second, team);
    // The handler refers to a local vector, so it has to be removed before the test returns.
    EventBus::EnemySpawnedByScenarioDeath.Unsubscribe(token);
}

TEST(Round, ThirtyNeutralBattlersComeAtThreeSecondsAndCountedDeathsAreReplaced) {
    RoundWorld round;
    RoundWorld::UseRound(60);
    ASSERT_TRUE(round.Start({"Ash"}));
    ASSERT_TRUE(round.RunUntil([&] { return RoundWorld::LivingBattlers() > 0; }, 4));
    EXPECT_NEAR(round.GameSeconds(), 3.0, 2 * Frame);
    EXPECT_EQ(RoundWorld::LivingBattlers(), 30) << "all in one frame";

    struct Case {
        const char* name;
        int team;      // 0: a neutral battler
        bool byPlayer; // else by the boss
        int change;    // of the living battler count
        int kills;
    };
    // A battler on a rival's team is announced and replaced whoever kills it, so the count goes -1
    // + 1 = 0; only the player's kill is credited. A neutral one is neither announced, replaced
    // nor credited, even when the player kills it.
    const Case cases[] = {
        {"a rival's battler killed by the player", 1, true, 0, 1},
        {"a rival's battler killed by the boss", 1, false, 0, 0},
        {"a neutral battler", 0, true, -1, 0},
    };
    const int rivalTeam = round.Rival(0)->TeamID();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int announced = 0;
        auto token = EventBus::EnemySpawnedByScenarioDeath.Subscribe([&](Actors::Actor*, int) { ++announced; });
        BattlerActor* victim = RoundWorld::Battlers(0).front();
        // The 1 in the table is only a flag; the battler joins the rival's actual team.
        if (c.team != 0) victim->SetTeam(rivalTeam);
        const int before = RoundWorld::LivingBattlers();
        const int kills = round.level->BattlersKills();
        const float coinsBefore = static_cast<float>(round.level->EarnedCoins());
        victim->Die(c.byPlayer ? round.Player()->TeamID() : -1);
        // The replacement arrives within this frame; counting right after Die would miss it.
        round.Seconds(Frame);
        EXPECT_EQ(RoundWorld::LivingBattlers() - before, c.change);
        EXPECT_EQ(round.level->BattlersKills() - kills, c.kills);
        EXPECT_EQ(announced, c.team != 0 ? 1 : 0);
        // A credited kill pays a random amount, so coins can be compared exactly only where none
        // was credited.
        if (c.kills == 0) {
            EXPECT_EQ(static_cast<float>(round.level->EarnedCoins()), coinsBefore);
        }
        EventBus::EnemySpawnedByScenarioDeath.Unsubscribe(token);
    }
}

TEST(Round, ABossComesTenSecondsAfterTheStartAndTenSecondsAfterEachBossDeath) {
    RoundWorld round;
    RoundWorld::UseRound(60);
    ASSERT_TRUE(round.Start({"Ash"}));
    bool twoAtOnce = false;
    // Wraps the waits for a boss so that the number of living ones is looked at as time passes.
    // twoAtOnce stays true once set, so a brief overlap is not lost.
    auto watch = [&](const std::function<bool()>& until, float seconds) {
        return round.RunUntil(
            [&] {
                twoAtOnce = twoAtOnce || RoundWorld::LivingBosses() > 1;
                return until();
            },
            seconds);
    };
    ASSERT_TRUE(watch([&] { return round.level->Boss() != nullptr; }, 11));
    EXPECT_NEAR(round.GameSeconds(), 10.0, 2 * Frame);

    // One death is caused by a rival and one by the bosses' own side, since the next boss must
    // come whoever the killer is.
    for (const int killer : {round.Rival(0)->TeamID(), -1}) {
        SCOPED_TRACE("killed by team " + std::to_string(killer));
        // Letting the boss live for a second tells the two possible clocks apart: counted from its
        // arrival, the next one would come 9 s after the death and not 10.
        round.Seconds(1);
        round.level->Boss()->Die(killer);
        // The controller lets go of the boss during Die itself, so the wait below cannot be
        // satisfied by the dead one.
        EXPECT_EQ(round.level->Boss(), nullptr);
        const double diedAt = round.GameSeconds();
        ASSERT_TRUE(watch([&] { return round.level->Boss() != nullptr; }, 11));
        EXPECT_NEAR(round.GameSeconds() - diedAt, 10.0, 2 * Frame);
    }
    EXPECT_FALSE(twoAtOnce);
    EXPECT_EQ(RoundWorld::LivingBosses(), 1);
}

// ---- Teams ----

TEST(Round, TeamsFollowThePlayersColourAndTheMaterialsWrapAround) {
    struct Case {
        int materialID;
        size_t materials; // 0: the shipped list
        std::vector<std::string> rivals;
        std::vector<int> teams;
        // Index into the team materials for each champion, player first.
        std::vector<size_t> worn;
    };
    // The second row wraps: material 3 makes the player team 4 and the rivals 5 and 6, and with
    // four materials (team - 1) % 4 gives 3, 0 and 1.
    const Case cases[] = {
        {0, 0, {"Ash", "Birch", "Cedar"}, {1, 2, 3, 4}, {0, 1, 2, 3}},
        {3, 4, {"Ash", "Birch"}, {4, 5, 6}, {3, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("material " + std::to_string(c.materialID));
        RoundWorld round;
        RoundWorld::UseRound(60, 10, c.materials);
        // The colour and the name are set on the player's progress in the lobby, before Start,
        // because the round takes its teams from them.
        ASSERT_TRUE(round.world.RunUntil([&] { return round.InLobby(); }));
        Global::PlayerProgress()->SelectMaterial(c.materialID);
        Global::PlayerProgress()->SetPlayerName("Tester");
        ASSERT_TRUE(round.Start(c.rivals));
        EXPECT_EQ(round.level->StartTeamIndex(), c.materialID + 1);

        const auto champions = round.level->ChampionActors();
        ASSERT_EQ(champions.size(), c.teams.size());
        EXPECT_EQ(champions[0], round.Player());
        EXPECT_EQ(champions[0]->PlayerName(), "Tester");
        const auto& materials = Global::GameParameters()->teamMaterials;
        for (size_t i = 0; i < champions.size(); ++i) {
            SCOPED_TRACE("champion " + std::to_string(i));
            EXPECT_EQ(champions[i]->TeamID(), c.teams[i]);
            // The rivals list has no entry for the player, so champion i carries name i - 1.
            if (i > 0) {
                EXPECT_EQ(champions[i]->PlayerName(), c.rivals[i - 1]);
            }
            EXPECT_TRUE(Wears(champions[i], materials[c.worn[i]]));
            // A battler spawned for a team must take over its number and its material, also where
            // the materials wrap.
            BattlerActor* battler =
                round.level->SpawnBattler(champions[i]->transform()->Position(), champions[i]->TeamID());
            ASSERT_NE(battler, nullptr);
            EXPECT_EQ(battler->TeamID(), c.teams[i]);
            EXPECT_TRUE(Wears(battler, materials[c.worn[i]]));
        }
    }
}

// ---- Perk sets the catalogue cannot fill ----

TEST(Round, ASetTheCatalogueCouldNotFillShowsWhatItHasAndAnEmptyOneLetsItsWindowPass) {
    RoundWorld round;
    auto bank = std::make_shared<Configuration::PerkBank>();
    // Two perks that may each drop once per game: the first set uses up both, and the second and
    // third find nothing left.
    for (int id : {1, 2}) {
        auto perk = std::make_shared<Configuration::PerkConfig>();
        perk->id = id;
        perk->perkName = "perk_sharp_blades_name";
        perk->description = "perk_sharp_blades_description";
        perk->numberOfDropsPerGame = 1;
        perk->perkParameters = std::make_shared<Configuration::DamagePerkParameters>();
        bank->items.push_back(perk);
    }
    Configuration::PerkBank::SetInstance(bank);
    RoundWorld::UseRound(20);
    ASSERT_TRUE(round.Start({"Ash"}));
    const auto* loadout = round.level->PlayerConfigurationController();
    // Sets that could not be filled still exist, so the windows keep their times at 5, 10 and 15
    // s.
    ASSERT_EQ(loadout->SelectedPlayerConfiguration().SetList().size(), 3u);
    EXPECT_EQ(loadout->SelectedPlayerConfiguration().SetList()[0].PerkList().size(), 2u);

    ASSERT_TRUE(round.RunUntil([&] { return round.level->IsPerkChoising(); }, 6));
    EXPECT_EQ(round.TilesOnScreen(), 2u);
    ASSERT_TRUE(round.PickFirstPerk());
    // The third window opens at 15 s, about 10 s after the pick at 5 s, so 12 s is enough.
    ASSERT_TRUE(round.RunUntil([&] { return round.level->CurrentPerkSetIndex() == 3; }, 12));
    round.Seconds(2 * Frame);
    EXPECT_FALSE(round.level->IsPerkChoising());
    // The empty windows must not be left waiting for a pick the player cannot make.
    EXPECT_EQ(round.level->NeedSelectPerks(), 0);
    // One set was answered and two empty ones were passed over, so the display has moved on by
    // three.
    EXPECT_EQ(loadout->DisplayedNumber(), 3);
    EXPECT_FALSE(round.level->IsGameOver());
}

// ---- The whole road of a round ----

TEST(Round, EveryBattleSceneRunsARoundFromTheGameControllerToTheResult) {
    RoundWorld round;
    RoundWorld::UseRound(6);
    const std::vector<std::string> rivals{"Ash", "Birch", "Cedar"};
    std::vector<int> waves;
    auto token = EventBus::WaveReady.Subscribe([&](int wave) { waves.push_back(wave); });
    ASSERT_TRUE(round.Start(rivals));
    // Starting the round announces a single wave, number 0.
    EXPECT_EQ(waves, std::vector<int>{0});

    const auto& scenes = GameController::Instance()->GameplayScenes();
    std::set<std::string> played;
    // Runs rounds until each gameplay scene has been seen. The set ignores repeats, and the cap of
    // 12 ends the loop if a scene does not turn up, which the size check afterwards reports.
    for (int attempt = 0; attempt < 12 && played.size() < scenes.size(); ++attempt) {
        const std::string scene = GameController::Instance()->LastGameplayScene();
        SCOPED_TRACE(scene);
        ASSERT_EQ(round.world.ContentScene()->Path(), scene);
        played.insert(scene);
        EXPECT_EQ(round.level->ChampionActors().size(), rivals.size() + 1);
        EXPECT_TRUE(round.Ui()->IsOnScreen<UI::GameplayScreen>());
        EXPECT_EQ(round.Ui()->GetScreen<UI::GameplayScreen>()->LeaderboardPanel()->ActiveLines().size(),
                  rivals.size() + 1);
        // The neutral battlers come at 3 s, which shows that spawning works in this scene before
        // the round is left to run out.
        ASSERT_TRUE(round.RunUntil([&] { return RoundWorld::LivingBattlers() >= 30; }, 4, false));
        // About 4 s remain: a round of 6 s ends at 7 s, and some 3 s have gone by.
        ASSERT_TRUE(round.RunUntil([&] { return round.level->IsGameOver(); }, 6, false));
        EXPECT_TRUE(round.ResultComesUp());

        round.level->RestartLevel(rivals);
        // The next pass reads the new round straight away, so it has to be up before the loop goes
        // on.
        ASSERT_TRUE(round.WaitForRound());
    }
    EXPECT_EQ(played.size(), scenes.size());
    EventBus::WaveReady.Unsubscribe(token);

    round.level->LeaveLevel();
    EXPECT_TRUE(round.world.RunUntil([&] { return round.InLobby(); }));
    // The reference to the level turns false when its object is destroyed, so this shows that
    // going back to the lobby unloaded the battle scene.
    EXPECT_FALSE(round.level) << "the round went with its scene";
}

} // namespace
