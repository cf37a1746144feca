#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Actors/BattlerActor.h"
#include "Actors/BossActor.h"
#include "Actors/ChampionActor.h"
#include "Battle/LevelController.h"
#include "GameController.h"
#include "GameParameters.h"
#include "Global.h"
#include "ObjectPool.h"
#include "Platform/Time.h"
#include "TestWorld.h"
#include "TimeManager.h"
#include "UI/GameplayScreen.h"
#include "UI/LevelCompletedScreen.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/PerkButton.h"
#include "UI/SetPerksContainer.h"
#include "UI/UIController.h"

// The shipped game from start-up to a running round, entered the way the
// lobby enters it: GameController loads a battle scene and starts the round.
class RoundWorld {
public:
    explicit RoundWorld(uint64_t seed = 1) : world(true, seed) {}

    // Rounds shorter than the shipped 300 s keep the clock tests quick; the
    // rules are in proportion to the length.
    static void UseRound(int roundDuration, float championReviveTime = 10, size_t teamMaterials = 0) {
        auto game = std::make_shared<Vorad::GameParameters>(*Vorad::Global::GameParameters());
        game->roundDuration = roundDuration;
        game->championReviveTime = championReviveTime;
        if (teamMaterials > 0) game->teamMaterials.resize(teamMaterials);
        Vorad::GameParameters::SetInstance(game);
    }

    Vorad::UI::UIController* Ui() const { return Vorad::UI::UIController::Instance(); }
    bool Loading() const { return Ui()->GetScreen<Vorad::UI::LoadingScreen>() != nullptr; }
    bool InLobby() const {
        auto* lobby = Ui()->GetScreen<Vorad::UI::LobbyScreen>();
        return lobby && lobby->IsShown() && !Loading();
    }

    // False when the lobby or the round did not come up.
    bool Start(const std::vector<std::string>& rivals) {
        if (!world.RunUntil([&] { return InLobby(); })) return false;
        Vorad::GameController::Instance()->LoadGameplayScene(rivals);
        return WaitForRound();
    }
    // The next round that starts, after a load asked for elsewhere.
    bool WaitForRound() {
        // The round starts in the frame the scene is in, behind the loading screen.
        if (!world.RunUntil([&] {
                auto* next = Vorad::LevelController::Instance();
                return next && next->IsLevelStarted();
            }))
            return false;
        level = Platform::Ref<Vorad::LevelController>(Vorad::LevelController::Instance());
        startedAt = Platform::Time::TimeSinceStart();
        return world.RunUntil([&] { return !Loading(); });
    }

    // Every unit but the player's champion stands still and does no harm, so
    // that only the test decides who dies.
    void Calm() {
        for (Vorad::Actors::Actor* actor : Vorad::ObjectPool<Vorad::Actors::Actor>::GetList())
            if (actor->IsEnabled() && actor != level->Player()) actor->SetEnabled(false);
    }

    // Runs frames until the condition holds, calming the field first if asked.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds, bool calm = true) {
        const int frames = static_cast<int>(std::ceil(maxSeconds * 60.0f)) + 1;
        for (int i = 0; i < frames; ++i) {
            if (calm && level) Calm();
            if (condition()) return true;
            world.engine->Frame(world.engine->Options().headlessStep);
        }
        return condition();
    }
    void Seconds(float seconds, bool calm = true) {
        RunUntil([] { return false; }, seconds, calm);
    }

    // Whole seconds of the round clock since it started.
    int64_t RoundSeconds() const { return Vorad::TimeManager::CurrentTime() - level->startGameTime; }
    // Game time since the round started.
    double GameSeconds() const { return Platform::Time::TimeSinceStart() - startedAt; }

    Vorad::Actors::ChampionActor* Player() const { return level->Player(); }
    Vorad::Actors::ChampionActor* Rival(size_t i) const { return level->ChampionActors().at(i + 1); }
    Vorad::UI::GameplayScreen* Hud() const { return Ui()->GetScreen<Vorad::UI::GameplayScreen>(); }

    // Picks the first perk of the choice on screen, as a tap on its tile does.
    bool PickFirstPerk() const {
        auto* choice = Hud() ? Hud()->PerkChoice() : nullptr;
        if (!choice || choice->PerkButtons().empty()) return false;
        choice->PerkButtons().front()->OnButtonClicked.Raise();
        return true;
    }
    size_t TilesOnScreen() const {
        auto* choice = Hud() ? Hud()->PerkChoice() : nullptr;
        return choice ? choice->PerkButtons().size() : 0;
    }

    // The result screen ends its show and the battle screen has gone.
    bool ResultComesUp() {
        return world.RunUntil(
            [&] {
                auto* result = Ui()->GetScreen<Vorad::UI::LevelCompletedScreen>();
                return result && result->IsShown() && !Ui()->IsOnScreen<Vorad::UI::GameplayScreen>();
            },
            180);
    }

    static int LivingBattlers() {
        int count = 0;
        for (auto* actor : Vorad::ObjectPool<Vorad::Actors::Actor>::GetList())
            if (dynamic_cast<Vorad::Actors::BattlerActor*>(actor) && !actor->IsDead()) ++count;
        return count;
    }
    static std::vector<Vorad::Actors::BattlerActor*> Battlers(int team) {
        std::vector<Vorad::Actors::BattlerActor*> found;
        for (auto* actor : Vorad::ObjectPool<Vorad::Actors::Actor>::GetList())
            if (auto* battler = dynamic_cast<Vorad::Actors::BattlerActor*>(actor);
                battler && !battler->IsDead() && battler->TeamID() == team)
                found.push_back(battler);
        return found;
    }
    static int LivingBosses() {
        int count = 0;
        for (auto* actor : Vorad::ObjectPool<Vorad::Actors::Actor>::GetList())
            if (actor->IsBoss() && !actor->IsDead()) ++count;
        return count;
    }

    TestWorld world;
    Platform::Ref<Vorad::LevelController> level;
    double startedAt = 0;
};
