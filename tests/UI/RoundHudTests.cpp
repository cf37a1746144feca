/*
 * Runs a short round with two rivals and checks the battle screen against the level's state: perk
 * choices, the perk strip with its countdown, the stick, the revive button and the result at
 * time-out. SetUp carries the world from the lobby into an initialised round whose controller is
 * then stopped. After that the tests move time with RunUntil and Seconds, which keep the other
 * units switched off before each frame, and act through taps or direct calls on the level and the
 * player. Most checks compare what the screen shows with what the level or loadout holds.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "AI/NavMeshManager.h"
#include "Actors/ChampionActor.h"
#include "Actors/Players/JoystickController.h"
#include "Battle/LevelController.h"
#include "Configuration/ConfigurationParameters.h"
#include "Configuration/PlayerConfigurationController.h"
#include "EventBus.h"
#include "GameController.h"
#include "GameParameters.h"
#include "Global.h"
#include "ObjectPool.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Navigation/NavMeshHit.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "Platform/UI/Joystick.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestDriver.h"
#include "Scenes/LoadSceneParameters.h"
#include "Scenes/SceneReference.h"
#include "TestWorld.h"
#include "TimeManager.h"
#include "UI/GameplayScreen.h"
#include "UI/LeaderboardLine.h"
#include "UI/LeaderboardPanel.h"
#include "UI/LevelCompletedScreen.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/PerkButton.h"
#include "UI/PerkInfoContainer.h"
#include "UI/PerkInfoContainerSlot.h"
#include "UI/SetPerksContainer.h"
#include "UI/UIController.h"

using namespace Vorad;
using Platform::UI::UITestDriver;

namespace {

constexpr int RoundSeconds = 40; // perk windows every 10 s with three sets

// A round on a shipped map against two rivals, with the battle screen as the
// player sees it. The other units are kept still and the fog and spawners are
// stopped, so that only the test acts.
class RoundHudTest : public ::testing::Test {
protected:
    // The order matters: the round settings are written before the level is initialised, the lobby
    // must be up before another scene is loaded, and the level is stopped only after it was
    // initialised. This is SetUp and not a constructor because the fatal ASSERT macros need a
    // function they can return from.
    void SetUp() override {
        auto* game = Global::GameParameters();
        game->roundDuration = RoundSeconds;
        game->maxReviveCount = 2;
        game->championReviveTime = 5;
        ASSERT_TRUE(world.RunUntil([&] {
            // While there is no controller yet, lobby is null and the condition ends before
            // Loading(), which uses Ui() without a check.
            auto* lobby = Ui() ? Ui()->GetScreen<UI::LobbyScreen>() : nullptr;
            return lobby && lobby->IsShown() && !Loading();
        }));
        auto parameters = std::make_shared<Scenes::LoadSceneParameters>();
        // The navigation data is refreshed as soon as the map is in, as the fallback below has to
        // find a walkable point on it.
        parameters->SceneLoaded = [] {
            if (auto* navigation = AI::NavMeshManager::Instance()) navigation->Refresh();
        };
        GameController::Instance()->LoadCustomScene(Scenes::SceneReference{"Scenes/OpenField"}, parameters);
        ASSERT_TRUE(world.RunUntil(
            [&] { return world.ContentScene() && world.ContentScene()->Path() == "Scenes/OpenField" && !Loading(); }));

        level = Platform::Ref<LevelController>(LevelController::Instance());
        if (!level) {
            // A map without a round controller of its own gets a plain one.
            Platform::NavMeshHit hit;
            // The level is placed on the walkable point nearest to the origin, searched for within
            // 20 units, so that it does not stand off the mesh.
            ASSERT_TRUE(Platform::NavMesh::Current().SamplePosition(glm::vec3(0.0f), 20, hit));
            auto* object = Platform::GameObject::Create("Level");
            object->transform()->SetPosition(hit.position);
            auto* placed = object->AddComponent<LevelController>();
            placed->enemyChampionPrefab = Platform::AssetPath{"Actors/Champions/Maren"};
            placed->battlerPrefabs = {Platform::AssetPath{"Actors/Battlers/Swordsman"}};
            placed->bossMeleePrefab = Platform::AssetPath{"Actors/Bosses/Golem"};
            level = Platform::Ref<LevelController>(placed);
        }
        level->Initialization({"Ash", "Birch"});
        // No fog, spawns or boss: the clock and the perk windows run on, and only the test acts.
        level->StopController();
        // A few frames let the start of the round go through before the level, the battle screen
        // and the player are asked for.
        Seconds(0.1f);
        ASSERT_TRUE(level->IsLevelStarted());
        ASSERT_NE(Hud(), nullptr);
        ASSERT_NE(Player(), nullptr);
    }

    UI::UIController* Ui() const { return UI::UIController::Instance(); }
    bool Loading() const { return Ui()->GetScreen<UI::LoadingScreen>() != nullptr; }
    UI::GameplayScreen* Hud() const { return Ui()->GetScreen<UI::GameplayScreen>(); }
    // Null when the level is gone, so Calm can compare against it at any time; Loadout, in
    // contrast, needs a living level.
    Actors::ChampionActor* Player() const { return level ? level->Player() : nullptr; }
    Configuration::PlayerConfiguration& Loadout() const {
        return level->PlayerConfigurationController()->SelectedPlayerConfiguration();
    }

    // Everyone but the player's champion stands still and does no harm.
    void Calm() {
        // Repeated before each frame, since units spawned during the test arrive enabled.
        for (Actors::Actor* actor : ObjectPool<Actors::Actor>::GetList())
            if (actor->IsEnabled() && actor != Player()) actor->SetEnabled(false);
    }
    // Steps the engine until the condition holds or the time is used up. The time is turned into
    // frames at 60 per second, rounded up, plus one: 0.5 s gives 31 frames. The condition is
    // tested before each frame, so one that already holds costs no time, and once more after the
    // last frame.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds) {
        const int frames = static_cast<int>(std::ceil(maxSeconds * 60.0f)) + 1;
        for (int i = 0; i < frames; ++i) {
            Calm();
            if (condition()) return true;
            world.engine->Frame(world.engine->Options().headlessStep);
        }
        return condition();
    }
    void Seconds(float seconds) {
        // A condition that never holds makes RunUntil use its full time, with the other units kept
        // still throughout.
        RunUntil([] { return false; }, seconds);
    }

    // Reports a failed tap with its path and the driver's reason, and returns the outcome so that
    // callers can stop with ASSERT_TRUE.
    bool TapPath(const std::string& path) {
        UITestDriver finger;
        const bool tapped = finger.Tap(path);
        EXPECT_TRUE(tapped) << path << ": " << finger.LastError();
        return tapped;
    }

    // Declared before level, so the world is built first and destroyed last.
    TestWorld world;
    Platform::Ref<LevelController> level;
};

TEST_F(RoundHudTest, APerkWindowOffersTheSetAndATapReportsThePick) {
    EXPECT_FALSE(Hud()->IsPerkChoiceShown());
    // The first window is due after 40 / 4 = 10 seconds; the extra second is slack.
    ASSERT_TRUE(RunUntil([&] { return Hud()->IsPerkChoiceShown(); }, RoundSeconds / 4 + 1.0f));
    UI::SetPerksContainer* choice = Hud()->PerkChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(level->IsPerkChoising());

    // A reference into the live loadout, so the pick made by the tap further down can be read
    // through it.
    const Configuration::PlayerConfigurationSet& offered = Loadout().SetList().at(0);
    const size_t countPerks = static_cast<size_t>(Global::ConfigurationParameters()->CountPerks());
    ASSERT_EQ(choice->PerkButtons().size(), std::min(countPerks, offered.PerkList().size()));
    // The test takes the second button, so there must be two. Its id is copied before the tap,
    // because the choice is gone afterwards.
    ASSERT_GE(choice->PerkButtons().size(), 2u);
    const int picked = choice->PerkButtons()[1]->PerkID();

    UITestDriver finger;
    ASSERT_TRUE(finger.Tap(choice->PerkButtons()[1]->transform()->Find("Button")->gameObject())) << finger.LastError();
    world.Frames(1);

    EXPECT_EQ(offered.SelectedPerk(), picked);
    EXPECT_FALSE(Hud()->IsPerkChoiceShown());
    EXPECT_EQ(Hud()->PerkChoice(), nullptr);
    EXPECT_FALSE(level->IsPerkChoising());
    EXPECT_EQ(level->NeedSelectPerks(), 0);
    EXPECT_EQ(level->PlayerConfigurationController()->DisplayedNumber(), 1) << "the next window offers the next set";

    // The strip shows the pick in the first slot; the countdown has moved on to the next.
    UI::PerkInfoContainer* strip = Hud()->PerkInfoContainer();
    ASSERT_NE(strip, nullptr);
    const auto& slots = strip->PerkSlots();
    ASSERT_GE(slots.size(), 2u);
    UI::PerkButton* first = slots[0]->PerkButton();
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
    EXPECT_EQ(first->PerkID(), picked);
    EXPECT_FALSE(first->IsButtonEnabled()) << "picked perks are shown, not pressed";
    // Slots without a pick keep their perk button inactive.
    for (size_t i = 1; i < slots.size(); ++i) EXPECT_FALSE(slots[i]->PerkButton()->gameObject()->ActiveSelf());
    // Indexes count from zero: slot 0 holds the pick, so the countdown text now hangs under slot
    // 1.
    EXPECT_EQ(strip->CurrentPositionTimerTextIndex(), 1);
    EXPECT_TRUE(strip->PerkTimerText()->transform()->IsChildOf(slots[1]->transform()));
}

TEST_F(RoundHudTest, TheCountdownLeavesTheStripAfterTheLastWindow) {
    UI::PerkInfoContainer* strip = Hud()->PerkInfoContainer();
    const int sets = level->CountPerkSets();
    ASSERT_EQ(static_cast<size_t>(sets), strip->PerkSlots().size()) << "one slot per choice of the round";
    // No perk is picked here, so the windows have to keep coming while earlier choices are
    // unanswered. With three sets they fall at about 10, 20 and 30 seconds, each awaited for at
    // most 11.
    for (int window = 1; window <= sets; ++window) {
        ASSERT_TRUE(RunUntil([&] { return level->CurrentPerkSetIndex() == window; }, RoundSeconds / 4 + 1.0f))
            << level->CurrentPerkSetIndex() << " over " << level->IsGameOver() << " left " << level->RemainingTime()
            << " perk " << level->RemainingTimeForPerk();
        // The last window is left out, because nothing remains to count down to and the text must
        // disappear with it.
        if (window < sets) {
            EXPECT_TRUE(strip->PerkTimerText()->gameObject()->ActiveSelf()) << "window " << window;
        }
    }
    EXPECT_FALSE(strip->PerkTimerText()->gameObject()->ActiveSelf());
    // Another second of updates must not bring the text back.
    Seconds(1.0f);
    EXPECT_FALSE(strip->PerkTimerText()->gameObject()->ActiveSelf());
}

TEST_F(RoundHudTest, TheStickOnTheScreenDrivesThePlayer) {
    auto* stick = Actors::Players::JoystickController::Current();
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->transform()->IsChildOf(Hud()->transform())) << "the stick is the battle screen's";

    const glm::vec3 start = Player()->transform()->Position();
    ASSERT_TRUE(UITestDriver::IsTappable(stick->gameObject())) << "nothing covers the stick's middle";
    // The drag starts at the stick's middle, so the offset of 200 pixels below is purely to the
    // right.
    const glm::vec2 centre = UITestDriver::CenterOf(stick->gameObject());
    UITestDriver finger;
    finger.PressAt(centre);
    finger.MoveTo(centre + glm::vec2(200.0f, 0.0f), 3);
    // The finger is still down during this second, so the champion keeps walking.
    Seconds(1.0f);
    const glm::vec3 moved = Player()->transform()->Position();
    EXPECT_GT(moved.x - start.x, 1.0f) << "pushing right walks along the world's x";
    EXPECT_LT(std::abs(moved.z - start.z), 0.5f);

    finger.Release();
    // The first half second lets the champion come to rest; only the drift in the second half is
    // measured.
    Seconds(0.5f);
    const glm::vec3 stopped = Player()->transform()->Position();
    Seconds(0.5f);
    EXPECT_LT(glm::length(Player()->transform()->Position() - stopped), 0.2f) << "letting go stops the champion";
}

TEST_F(RoundHudTest, DeathSwapsTheHudForTheReviveButtonAndItsTapBringsThePlayerBack) {
    // The fog itself is stopped, so its event is raised by hand. No exit event follows, which is
    // why the warning must return after each revival.
    EventBus::PlayerFogEntered.Raise();
    EXPECT_TRUE(Hud()->IsFogWarningShown());
    EXPECT_TRUE(Hud()->IsSkillRowShown());

    // Two revivals are allowed: the button comes after the first and the second death only.
    // The wait grows with every death: 5 s, then 10 s.
    const char* captions[][2] = {{"Revive (00:05)", "Revive (00:04)"}, {"Revive (00:10)", "Revive (00:09)"}};
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE("death " + std::to_string(death));
        Player()->Die(2);
        EXPECT_FALSE(Hud()->IsFogWarningShown());
        EXPECT_FALSE(Hud()->IsSkillRowShown());
        // Both revivals are used up by now, so no button appears and there is nothing left to tap.
        if (death == 3) {
            EXPECT_FALSE(Hud()->IsReviveButtonShown());
            break;
        }
        ASSERT_TRUE(Hud()->IsReviveButtonShown());
        EXPECT_EQ(Hud()->ReviveButtonText(), captions[death - 1][0]);
        // Half a second takes 5 s down to about 4.5, and the caption drops the fraction: 00:04.
        Seconds(0.5f);
        EXPECT_EQ(Hud()->ReviveButtonText(), captions[death - 1][1]);

        ASSERT_TRUE(TapPath("GameplayScreen/SafeArea/Revive"));
        EXPECT_FALSE(Player()->IsDead()) << "the tap revives at once";
        EXPECT_FALSE(Hud()->IsReviveButtonShown());
        EXPECT_TRUE(Hud()->IsFogWarningShown()) << "still in the fog";
        EXPECT_TRUE(Hud()->IsSkillRowShown());
        Seconds(0.2f);
    }
}

TEST_F(RoundHudTest, AChoiceOpenWhenThePlayerFallsWaitsForTheRevival) {
    ASSERT_TRUE(RunUntil([&] { return Hud()->IsPerkChoiceShown(); }, RoundSeconds / 4 + 1.0f));
    Player()->Die(2);
    EXPECT_FALSE(Hud()->IsPerkChoiceShown());
    EXPECT_TRUE(Hud()->IsPerkContainerShowed()) << "hidden, not dropped";
    ASSERT_TRUE(TapPath("GameplayScreen/SafeArea/Revive"));
    EXPECT_TRUE(Hud()->IsPerkChoiceShown());
    ASSERT_NE(Hud()->PerkChoice(), nullptr);
    // Zero means that nothing has been picked: neither the death nor the revival may choose for
    // the player.
    EXPECT_EQ(Loadout().SetList().at(0).SelectedPerk(), 0);
}

TEST_F(RoundHudTest, AnEmptySetIsPassedOverInsteadOfHoldingTheRoundBack) {
    // A catalogue that ran dry left the first two sets empty.
    Loadout().SetAt(0).perkList.clear();
    Loadout().SetAt(1).perkList.clear();
    // The third set has to hold perks, or the end of the test would prove nothing.
    ASSERT_FALSE(Loadout().SetList().at(2).PerkList().empty());
    // The index counts the windows that have passed, so 1 means the first, empty set has had its
    // turn. No choice may open and no pick may stay owed.
    ASSERT_TRUE(RunUntil([&] { return level->CurrentPerkSetIndex() == 1; }, RoundSeconds / 4 + 1.0f));
    Seconds(0.5f);
    EXPECT_FALSE(Hud()->IsPerkChoiceShown());
    EXPECT_FALSE(level->IsPerkChoising());
    EXPECT_EQ(level->NeedSelectPerks(), 0);

    // Two more windows of 10 seconds each, plus a second of slack: at most 21 seconds.
    ASSERT_TRUE(RunUntil([&] { return level->CurrentPerkSetIndex() == 3; }, RoundSeconds / 2 + 1.0f));
    ASSERT_TRUE(RunUntil([&] { return Hud()->IsPerkChoiceShown(); }, 1.0f)) << "the third set still comes";
    EXPECT_EQ(
        Hud()->PerkChoice()->PerkButtons().size(),
        std::min<size_t>(Loadout().SetList()[2].PerkList().size(), Global::ConfigurationParameters()->CountPerks()));
}

// ---- Time-out ----

class RoundTimeOutTest : public RoundHudTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the player ahead and once with a rival ahead. The extra battlers settle who
// leads, the leaderboard is checked to agree, and only then does the clock run out, so the result
// can be traced to the first line.
TEST_P(RoundTimeOutTest, TheFirstLineOfTheBoardDecidesTheRound) {
    const bool playerLeads = GetParam();
    Actors::ChampionActor* rival = level->ChampionActors().at(1);
    ASSERT_NE(rival, nullptr);
    // Three battlers make a champion the strongest.
    Actors::ChampionActor* strong = playerLeads ? Player() : rival;
    for (int i = 0; i < 3; ++i) level->SpawnBattler(strong->transform()->Position(), strong->TeamID());
    Seconds(0.5f);
    const auto& lines = Hud()->LeaderboardPanel()->ActiveLines();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.front()->Champion(), strong);

    // The clock jumps past the end of the round.
    TimeManager::SetMinutesOffset(1);
    ASSERT_TRUE(RunUntil([&] { return level->IsGameOver(); }, 1.0f));
    EXPECT_EQ(level->IsWin(), playerLeads);
    EXPECT_NE(Ui()->GetScreen<UI::LevelCompletedScreen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Leader, RoundTimeOutTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& leader) {
                             // Names the two runs after the leader, which makes a failure readable
                             // without knowing the parameter.
                             return leader.param ? "Player" : "Rival";
                         });

} // namespace
