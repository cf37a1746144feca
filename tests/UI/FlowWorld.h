#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Actors/ChampionActor.h"
#include "Battle/LevelController.h"
#include "GameController.h"
#include "GameParameters.h"
#include "LobbyQueue.h"
#include "Platform/Object.h"
#include "Platform/Time.h"
#include "Platform/UI/UITestDriver.h"
#include "TestWorld.h"
#include "UI/LevelCompletedScreen.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/OpponentsScreen.h"
#include "UI/UIController.h"

// The shipped game booted headless, with the steps of the road from the lobby
// through a round to its result that the flow tests share.
class FlowWorld {
public:
    explicit FlowWorld(uint64_t seed = 1) : world(true, seed) {}

    // Roster bounds (and, when given, the name pool) in place of the shipped ones.
    static void UseRoster(int minChampion, int maxChampion, std::vector<std::string> names = {}) {
        auto game = std::make_shared<Vorad::GameParameters>(*Vorad::GameParameters::Instance());
        game->minChampion = minChampion;
        game->maxChampion = maxChampion;
        if (!names.empty()) game->memberNames = std::move(names);
        Vorad::GameParameters::SetInstance(game);
    }

    static Vorad::UI::UIController* Ui() { return Vorad::UI::UIController::Instance(); }
    static bool Loading() { return Ui()->GetScreen<Vorad::UI::LoadingScreen>() != nullptr; }
    static bool InLobby() {
        auto* lobby = Ui()->GetScreen<Vorad::UI::LobbyScreen>();
        return lobby && lobby->IsShown() && !lobby->IsHiding() && !Loading();
    }
    static Vorad::LevelController* Level() { return Vorad::LevelController::Instance(); }
    static bool RoundRunning() { return Level() && Level()->IsLevelStarted() && !Loading(); }
    static Vorad::UI::LevelCompletedScreen* Result() {
        auto* screen = Ui()->GetScreen<Vorad::UI::LevelCompletedScreen>();
        return screen && !screen->IsHiding() ? screen : nullptr;
    }
    std::string Content() const { return world.ContentScene() ? world.ContentScene()->Path() : ""; }

    // With what the lobby queue shows on a first start taken away.
    bool ReachLobby() {
        return world.RunUntil([] { return InLobby(); }) && SettleLobbyQueue(world);
    }

    // Runs frames for about this many seconds of the simulated clock.
    void Seconds(float seconds) { world.Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    bool Within(float seconds, const std::function<bool()>& condition) {
        return world.RunUntil(condition, static_cast<int>(std::ceil(seconds * 60.0f)) + 1);
    }

    // Presses a button found by its path the way a finger would.
    bool Tap(const std::string& path) {
        Platform::UI::UITestDriver finger;
        const bool ok = finger.Tap(path);
        if (!ok) ADD_FAILURE() << "tap on " << path << ": " << finger.LastError();
        return ok;
    }

    // From the lobby's start button through the search into a running round.
    bool StartRoundFromTheLobby() {
        if (!ReachLobby() || !Tap("LobbyScreen/Start")) return false;
        return Within(12, [] { return RoundRunning(); });
    }

    // Every rival falls to the player's team at once: the round is won at its next check.
    bool WinRound() {
        auto* level = Level();
        Vorad::Actors::ChampionActor* player = level ? level->Player() : nullptr;
        if (!player) return false;
        for (Vorad::Actors::ChampionActor* rival : level->ChampionActors())
            if (rival && rival != player && !rival->IsDead()) rival->DealDamage(1e9f, player->TeamID(), false);
        return Within(1, [] { return Result() != nullptr; });
    }

    TestWorld world;
};
