// The bot's judgement on a real map: given what stands around the player's
// champion, where does it send it?
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Autoplay/AutoplayTactics.h"
#include "Battle/Chest.h"
#include "Battle/ShrinkingZoneController.h"
#include "GameController.h"
#include "GameParameters.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Runes/RuneObject.h"
#include "Scenes/LoadSceneParameters.h"
#include "TestWorld.h"

using Vorad::Actors::BattlerActor;
using Vorad::Actors::ChampionActor;
using Vorad::Autoplay::AutoplayTactics;
using Intent = AutoplayTactics::EIntent;

namespace {

class AutoplayTacticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.RunUntil([] {
            auto* game = Vorad::GameController::Instance();
            return game && game->IsLobby();
        }));
        bool loaded = false;
        auto parameters = std::make_shared<Vorad::Scenes::LoadSceneParameters>();
        parameters->SceneLoaded = [&loaded] { loaded = true; };
        // An open map, left as it loads: no round runs, so nothing else spawns.
        Vorad::GameController::Instance()->LoadCustomScene({"Scenes/OpenField"}, parameters);
        ASSERT_TRUE(world.RunUntil([&] { return loaded; }, 3000));
        world.Frames(2);
        player = Champion("Actors/Champions/MarenPlayer", {0, 0, 0}, 1);
        ASSERT_NE(player, nullptr);
    }

    static ChampionActor* Champion(const std::string& path, const glm::vec3& at, int team) {
        auto* object = Platform::Instantiate(path, at, glm::quat(1, 0, 0, 0));
        auto* champion = object ? object->GetComponent<ChampionActor>() : nullptr;
        if (champion) champion->SetTeam(team);
        return champion;
    }

    static BattlerActor* Battler(const glm::vec3& at, int team = 0, const char* kind = "Swordsman") {
        auto* object = Platform::Instantiate(std::string("Actors/Battlers/") + kind, at, glm::quat(1, 0, 0, 0));
        auto* battler = object ? object->GetComponent<BattlerActor>() : nullptr;
        if (battler && team != 0) battler->SetTeam(team);
        return battler;
    }

    template <class T>
    static T* Loot(const glm::vec3& at) {
        Platform::GameObject* object = Platform::GameObject::Create("Loot");
        object->transform()->SetPosition(at);
        return object->AddComponent<T>();
    }

    // One frame for new units to come to life, then the decision.
    bool Decide(glm::vec2& direction, const Vorad::ShrinkingZoneController* zone = nullptr) {
        world.Frames(1);
        return tactics.Decide(player, zone, direction);
    }

    TestWorld world{true, 3};
    AutoplayTactics tactics{3};
    ChampionActor* player = nullptr;
};

TEST_F(AutoplayTacticsTest, RunsFromAStrongerArmyAndTakesOnAWeakerOne) {
    ChampionActor* rival = Champion("Actors/Champions/Oskel", {9, 0, 0}, 2);
    ASSERT_NE(rival, nullptr);
    for (int i = 0; i < 5; ++i) ASSERT_NE(Battler({10, 0, -4.0f + 2.0f * static_cast<float>(i)}, 2), nullptr);
    glm::vec2 direction(0.0f);
    ASSERT_TRUE(Decide(direction));
    EXPECT_EQ(tactics.Intent(), Intent::Flee);
    EXPECT_LT(direction.x, -0.5f) << "away from the army to the east";

    // The same rival alone against the champion's own army: it goes for the rival.
    for (const auto& b : rival->Teammates())
        if (b) b->Die(1);
    for (int i = 0; i < 6; ++i) ASSERT_NE(Battler({-2, 0, -5.0f + 2.0f * static_cast<float>(i)}, 1), nullptr);
    ASSERT_TRUE(Decide(direction));
    EXPECT_EQ(tactics.Intent(), Intent::Fight);
    EXPECT_GT(direction.x, 0.7f);
}

TEST_F(AutoplayTacticsTest, AFightIsTakenWithAClearEdgeAndKeptUntilTheOddsTurn) {
    ChampionActor* rival = Champion("Actors/Champions/Maren", {12, 0, 0}, 2);
    ASSERT_NE(rival, nullptr);
    world.Frames(1);
    const float even = AutoplayTactics::ArmyStrength(*player).Value() / AutoplayTactics::ArmyStrength(*rival).Value();
    ASSERT_GT(even, 0.0f);
    // Strength goes with health: wear the rival down (or the player, if it starts far ahead) to a given edge.
    auto setEdge = [&](float edge) {
        player->SetNormalizeHealth(1);
        rival->SetNormalizeHealth(1);
        if (even / edge <= 1)
            rival->SetNormalizeHealth(even / edge);
        else
            player->SetNormalizeHealth(edge / even);
        ASSERT_GE(player->NormalizeHealth(), 0.3f) << "a worn-out champion runs anyway";
    };
    struct Step {
        float edge;
        Intent expected;
    };
    // A fight starts at a clear edge, goes on at even odds, and is given up when they turn.
    const Step steps[] = {
        {1.0f, Intent::Flee}, {1.5f, Intent::Fight}, {1.0f, Intent::Fight}, {0.7f, Intent::Flee}, {1.0f, Intent::Flee}};
    for (const Step& step : steps) {
        setEdge(step.edge);
        glm::vec2 direction(0.0f);
        tactics.Decide(player, nullptr, direction);
        EXPECT_EQ(tactics.Intent(), step.expected) << "at an edge of " << step.edge;
    }
}

TEST_F(AutoplayTacticsTest, RecruitsAFreeBattlerAndHoldsStillWhileTheClaimFills) {
    BattlerActor* battler = Battler({7, 0, 0});
    ASSERT_NE(battler, nullptr);
    glm::vec2 direction(0.0f);
    ASSERT_TRUE(Decide(direction));
    EXPECT_EQ(tactics.Intent(), Intent::Recruit);
    EXPECT_GT(direction.x, 0.9f);

    // Next to it the joining zone claims it; walking off would break the claim.
    battler->transform()->SetPosition({1.5f, 0, 0});
    Platform::Physics::SyncTransforms();
    world.Frames(3);
    ASSERT_TRUE(battler->IsJoining());
    ASSERT_EQ(battler->JoiningTeamID(), 1);
    EXPECT_FALSE(Decide(direction));
    EXPECT_EQ(tactics.Intent(), Intent::Recruit);
}

TEST_F(AutoplayTacticsTest, RunesAndChestsComeBeforeABattlerAsFarAway) {
    ASSERT_NE(Battler({-6, 0, 0}), nullptr);
    Vorad::Runes::RuneObject* rune = Loot<Vorad::Runes::RuneObject>({0, 0, 7});
    glm::vec2 direction(0.0f);
    ASSERT_TRUE(Decide(direction));
    EXPECT_EQ(tactics.Intent(), Intent::Rune);
    EXPECT_GT(direction.y, 0.9f);

    Platform::DestroyImmediate(rune->gameObject());
    Loot<Vorad::Chest>({0, 0, -5});
    ASSERT_TRUE(Decide(direction));
    EXPECT_EQ(tactics.Intent(), Intent::Chest);
    EXPECT_LT(direction.y, -0.9f);
}

TEST_F(AutoplayTacticsTest, LeavesTheFogAndIgnoresWhatLiesInIt) {
    Platform::GameObject* zoneObject = Platform::SceneManager::Instance()->ActiveScene()->FindRoot("ShrinkingZone");
    ASSERT_NE(zoneObject, nullptr);
    auto* zone = zoneObject->GetComponent<Vorad::ShrinkingZoneController>();
    ASSERT_NE(zone, nullptr);
    // No round runs: with no time left the zone closes to its final size at once.
    Vorad::Global::GameParameters()->roundDuration = 0;
    zone->StartShrinking();
    world.Frames(2);
    const glm::vec3 centre = zone->transform()->Position();
    const float half = zone->CurrentSize() / 2;
    ASSERT_GT(half, 5.0f);

    // A battler deep in the fog is not worth it; one inside is.
    ASSERT_NE(Battler(centre + glm::vec3(half + 6, 0, 0)), nullptr);
    ASSERT_NE(Battler(centre + glm::vec3(-half + 8, 0, 0)), nullptr);
    glm::vec2 direction(0.0f);
    ASSERT_TRUE(Decide(direction, zone));
    EXPECT_EQ(tactics.Intent(), Intent::Recruit);
    EXPECT_LT(direction.x, -0.9f);

    // In the fog itself, getting out comes first.
    player->SetPosition(centre + glm::vec3(half + 4, 0, 0));
    Platform::Physics::SyncTransforms();
    world.Frames(3);
    ASSERT_GT(zone->ZoneCount(player), 0);
    ASSERT_TRUE(Decide(direction, zone));
    EXPECT_EQ(tactics.Intent(), Intent::LeaveFog);
    EXPECT_LT(direction.x, -0.9f);
}

} // namespace
