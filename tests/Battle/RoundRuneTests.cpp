// A rune taken in a real round: the player's champion and its army get the
// effect, the battle screen shows the champion's own, the round counts it.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "AI/NavMeshManager.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Battle/LevelController.h"
#include "Buffs/DamageBuff.h"
#include "GameController.h"
#include "Global.h"
#include "ObjectPool.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "Runes/Rune.h"
#include "Runes/RuneBank.h"
#include "Runes/RuneConfig.h"
#include "Runes/RuneObject.h"
#include "Scenes/LoadSceneParameters.h"
#include "Scenes/SceneReference.h"
#include "TestWorld.h"
#include "UI/GameplayScreen.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/RuneUI.h"
#include "UI/UIController.h"

using namespace Vorad;

namespace {

// Rune kind ids, compared with the ID of each config in the bank by OnlyKind.
constexpr int kDamage = 1;
constexpr int kHeal = 3;

class RoundRuneTest : public ::testing::Test {
protected:
    // The steps depend on each other: the lobby must be idle before the scene is loaded, the
    // controller must exist before it is initialised with two rivals, and it is stopped only after
    // that, so the round's actors and battle screen are there but its own routines are not
    // running. Being a SetUp and not a constructor, it can use fatal assertions to skip the test
    // body when a step fails.
    void SetUp() override {
        ASSERT_TRUE(world.RunUntil([&] {
            auto* lobby = Ui() ? Ui()->GetScreen<UI::LobbyScreen>() : nullptr;
            return lobby && lobby->IsShown() && !Loading();
        }));
        auto parameters = std::make_shared<Scenes::LoadSceneParameters>();
        parameters->SceneLoaded = [] {
            // Runs as soon as the scene is in, before the round is initialised below.
            if (auto* navigation = AI::NavMeshManager::Instance()) navigation->Refresh();
        };
        GameController::Instance()->LoadCustomScene(Scenes::SceneReference{"Scenes/OpenField"}, parameters);
        ASSERT_TRUE(world.RunUntil([&] { return world.ContentScene() && !Loading() && LevelController::Instance(); }));
        level = Platform::Ref<LevelController>(LevelController::Instance());
        level->Initialization({"Ash", "Birch"});
        // Only the rune routine runs, started by the test.
        level->StopController();
        Seconds(0.1f);
        ASSERT_NE(Hud(), nullptr);
        ASSERT_NE(Player(), nullptr);
    }

    // The rune bank is global and outlives the test, so the kinds switched off by OnlyKind are
    // switched on again here. Without this, later tests in the same process would see a reduced
    // set of runes.
    void TearDown() override {
        for (const auto& kind : Global::RuneBank()->Items()) kind->isEnabled = true;
    }

    UI::UIController* Ui() const { return UI::UIController::Instance(); }
    // Needs an existing UI controller. The first wait in SetUp keeps to this by testing the lobby
    // screen before it calls this.
    bool Loading() const { return Ui()->GetScreen<UI::LoadingScreen>() != nullptr; }
    UI::GameplayScreen* Hud() const { return Ui()->GetScreen<UI::GameplayScreen>(); }
    // Null until the controller is found and again after it is destroyed, so Seconds can call it
    // at any point.
    Actors::ChampionActor* Player() const { return level ? level->Player() : nullptr; }

    // Only this kind of rune appears.
    static void OnlyKind(int id) {
        // Sets the flag on each config, so a second call replaces the earlier choice instead of
        // adding to it.
        for (const auto& kind : Global::RuneBank()->Items()) kind->isEnabled = kind->ID() == id;
    }

    // The rivals and their armies stand still, so that only the test acts.
    void Seconds(float seconds) {
        // Counts 60 frames to the second and rounds up: 0.1 s gives 6 frames.
        const int frames = static_cast<int>(std::ceil(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            // Repeated before each frame, so that rivals which appear or are enabled during the
            // wait are stopped as well. The player's own team stays active.
            for (Actors::Actor* actor : ObjectPool<Actors::Actor>::GetList())
                if (actor->IsEnabled() && Player() && actor->TeamID() != Player()->TeamID()) actor->SetEnabled(false);
            world.engine->Frame(world.engine->Options().headlessStep);
        }
    }

    Runes::RuneObject* LyingRune() const {
        for (const auto& root : world.ContentScene()->Roots())
            if (auto* rune = root->GetComponent<Runes::RuneObject>()) return rune;
        return nullptr;
    }

    // Waits for the next rune and walks the player onto it.
    bool TakeNextRune() {
        level->StartSpawnRuneRoutine();
        Seconds(level->spawnRuneInterval + 0.1f);
        Runes::RuneObject* rune = LyingRune();
        EXPECT_NE(rune, nullptr);
        if (!rune) return false;
        // The position is copied first, because the rune may be destroyed in the frames after the
        // warp and its pointer must not be used then.
        const glm::vec3 at = rune->transform()->Position();
        auto* agent = Player()->gameObject()->GetComponent<Platform::NavMeshAgent>();
        if (!agent || !agent->Warp(at)) return false;
        Seconds(0.2f);
        // Success means that no rune lies there any more. This counts on a spawn interval longer
        // than the 0.2 s wait, or the next rune would look like the old one.
        return LyingRune() == nullptr;
    }

    // The second argument is the random seed, fixed so that runs repeat. The world is declared
    // before the controller reference and so is destroyed after it.
    TestWorld world{true, 5};
    Platform::Ref<LevelController> level;
};

TEST_F(RoundRuneTest, TheArmyTakesTheRuneWithItsChampionAndTheScreenShowsTheChampionsOwn) {
    const glm::vec3 home = Player()->transform()->Position();
    std::vector<Platform::Ref<Actors::BattlerActor>> army;
    for (int i = 0; i < 10; ++i) {
        // 0.6283 is about a tenth of a full turn, so the ten battlers stand evenly on a circle of
        // radius 2.5 around the champion; the sixth, at 3.14 radians, is opposite the first.
        const float angle = 0.6283f * static_cast<float>(i);
        army.emplace_back(level->SpawnBattler(home + glm::vec3(2.5f * std::cos(angle), 0, 2.5f * std::sin(angle)),
                                              Player()->TeamID()));
        ASSERT_TRUE(army.back());
    }
    // Teammates leaves out the champion itself.
    ASSERT_EQ(Player()->Teammates().size(), 10u);
    UI::RuneUI* panel = Hud()->RuneUI();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());

    OnlyKind(kDamage);
    ASSERT_TRUE(TakeNextRune());
    EXPECT_EQ(level->UseBonuses(), 1);
    int boosted = 0;
    for (Actors::Actor* actor : ObjectPool<Actors::Actor>::GetList())
        if (actor->GetBuff<Buffs::DamageBuff>()) {
            ++boosted;
            EXPECT_EQ(actor->TeamID(), Player()->TeamID());
        }
    // Ten battlers and the champion. The team check inside the loop rules out a rival making up
    // the number.
    EXPECT_EQ(boosted, 11);
    ASSERT_TRUE(panel->IsShown());
    ASSERT_NE(panel->Rune(), nullptr);
    EXPECT_EQ(panel->Rune()->Actor(), Player()) << "the screen shows the champion's effect, not an ally's";

    // A heal counts too, and leaves the panel with the boost.
    OnlyKind(kHeal);
    // Kept only to compare addresses after the heal: the panel must still hold the very same
    // damage effect, not a new one.
    const Runes::Rune* shown = panel->Rune();
    ASSERT_TRUE(TakeNextRune());
    EXPECT_EQ(level->UseBonuses(), 2);
    EXPECT_EQ(panel->Rune(), shown);
}

} // namespace
