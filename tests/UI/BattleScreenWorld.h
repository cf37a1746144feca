#pragma once

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Battle/LevelController.h"
#include "GameParameters.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Object.h"
#include "Platform/Template.h"
#include "TestWorld.h"
#include "UI/GameplayScreen.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

// The shipped battle screen shown over the lobby, with champions placed by
// hand on the base scene's empty floor (no navigation: nobody walks), so the
// test alone decides who is strong, dead or gone.
class BattleScreenWorld : public ::testing::Test {
protected:
    static constexpr const char* PlayerTemplate = "Actors/Champions/MarenPlayer";
    static constexpr const char* RivalTemplate = "Actors/Champions/Maren";

    void SetUp() override {
        auto* game = Vorad::Global::GameParameters();
        game->maxReviveCount = 2;
        game->championReviveTime = 5;
        // A round controller placed by hand: champions revive only while a round runs.
        level = Platform::GameObject::Create("Level")->AddComponent<Vorad::LevelController>();
        level->isLevelStarted = true;
        ASSERT_TRUE(world.RunUntil([] {
            auto* ui = Vorad::UI::UIController::Instance();
            auto* lobby = ui ? ui->GetScreen<Vorad::UI::LobbyScreen>() : nullptr;
            return lobby && lobby->IsShown() && !ui->GetScreen<Vorad::UI::LoadingScreen>();
        }));
    }

    Vorad::UI::GameplayScreen* ShowScreen() {
        screen = Platform::Ref<Vorad::UI::GameplayScreen>(
            Vorad::UI::UIController::Instance()->ShowScreen<Vorad::UI::GameplayScreen>());
        world.Frames(1);
        return screen.Get();
    }

    // Champions stand far apart so that none reaches another.
    Vorad::Actors::ChampionActor* Champion(const char* tpl, int team, const std::string& name = "") {
        const glm::vec3 at(80.0f * static_cast<float>(placed++), 0.0f, 0.0f);
        auto* object = Platform::Instantiate(tpl, at, glm::quat(1, 0, 0, 0));
        auto* champion = object ? object->GetComponent<Vorad::Actors::ChampionActor>() : nullptr;
        EXPECT_NE(champion, nullptr) << tpl;
        if (!champion) return nullptr;
        champion->SetTeam(team);
        if (!name.empty()) champion->SetPlayerName(name);
        return champion;
    }

    // A swordsman joined to the team, far from every joining zone.
    Vorad::Actors::BattlerActor* Battler(int team) {
        const glm::vec3 at(500.0f + 6.0f * static_cast<float>(placed++), 0.0f, 500.0f);
        auto* object = Platform::Instantiate("Actors/Battlers/Swordsman", at, glm::quat(1, 0, 0, 0));
        auto* battler = object ? object->GetComponent<Vorad::Actors::BattlerActor>() : nullptr;
        EXPECT_NE(battler, nullptr);
        if (battler) battler->SetTeam(team);
        return battler;
    }

    void Seconds(float seconds) {
        world.Frames(static_cast<int>(std::ceil(seconds / world.engine->Options().headlessStep)));
    }

    TestWorld world;
    Platform::Ref<Vorad::LevelController> level;
    Platform::Ref<Vorad::UI::GameplayScreen> screen;
    int placed = 0;
};
