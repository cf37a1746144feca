// The round's chest and rune routines on a shipped map: one of each at a time,
// the next only after the last was taken.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AI/NavMeshManager.h"
#include "Actors/ChampionActor.h"
#include "Actors/CombatTestWorld.h"
#include "Battle/Chest.h"
#include "Battle/ChestConfig.h"
#include "Battle/LevelController.h"
#include "GameController.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Runes/RuneObject.h"
#include "Scenes/LoadSceneParameters.h"

using namespace Vorad;
using CombatTests::CombatTestWorld;

namespace {

// Looks only at the root objects of each loaded scene, so an item parented under another object
// would not be found. The pointers are raw and go stale once an item is taken, which is why the
// tests call this again after each wait instead of keeping the result.
template <class T>
std::vector<T*> Lying() {
    std::vector<T*> found;
    auto* scenes = Platform::SceneManager::Instance();
    for (int i = 0; i < scenes->SceneCount(); ++i)
        for (const auto& root : scenes->GetSceneAt(i)->Roots())
            if (auto* item = root->GetComponent<T>()) found.push_back(item);
    return found;
}

// Agents on a mesh write their own transform, so a move is a warp.
void MoveTo(Actors::Actor* actor, const glm::vec3& position) {
    // The plain placement is the fallback for an actor without an agent, or for one whose agent
    // refuses the warp.
    auto* agent = actor->gameObject()->GetComponent<Platform::NavMeshAgent>();
    if (agent && agent->Warp(position)) return;
    CombatTestWorld::Place(actor, position);
}

// Clear of the walls and of the fog at the edges.
constexpr glm::vec3 kPlayerAside{-20, 0, 2};
constexpr glm::vec3 kRivalAside{21, 0, 10};

class LootOnAMap : public ::testing::Test {
protected:
    // The lobby has to be up before a custom scene is asked for, and the champions are spawned
    // only once the map is loaded and its walkable points refreshed. Fatal assertions cannot be
    // used in a constructor, so failures here are only recorded; each test therefore checks the
    // three pointers first.
    LootOnAMap() {
        TestWorld& world = w.world;
        EXPECT_TRUE(world.RunUntil([] {
            auto* game = GameController::Instance();
            return game && game->IsLobby() && Platform::SceneManager::Instance()->SceneCount() > 1;
        }));
        bool loaded = false;
        auto parameters = std::make_shared<Scenes::LoadSceneParameters>();
        parameters->SceneLoaded = [&loaded] { loaded = true; };
        GameController::Instance()->LoadCustomScene({"Scenes/Ruins"}, parameters);
        EXPECT_TRUE(world.RunUntil([&] { return loaded; }, 3000));
        world.Frames(2);
        // The round's scene flow refreshes the walkable points once the map is up.
        if (auto* navigation = AI::NavMeshManager::Instance()) navigation->Refresh();
        // The map's own round controller, left uninitialised: only its routines run.
        level = Global::LevelController();
        // A map without a round controller gets a bare one, so the routines can run either way.
        if (!level) level = Platform::GameObject::Create("Level")->AddComponent<LevelController>();
        player = w.SpawnChampion(kPlayerAside, 1, true);
        rival = w.SpawnChampion(kRivalAside, 2);
    }

    CombatTestWorld w;
    LevelController* level = nullptr;
    Actors::ChampionActor* player = nullptr;
    Actors::ChampionActor* rival = nullptr;
};

TEST_F(LootOnAMap, ARuneAppearsAfterItsIntervalAndTheNextOnlyOnceItIsTaken) {
    ASSERT_TRUE(level && player && rival);
    level->StartSpawnRuneRoutine();
    ASSERT_TRUE(level->IsSpawningRune());
    // The two waits straddle the due time: nothing lies at the interval minus 0.1 s, and one rune
    // lies at the interval plus 0.1 s.
    w.Seconds(level->spawnRuneInterval - 0.1f);
    EXPECT_TRUE(Lying<Runes::RuneObject>().empty());
    w.Seconds(0.2f);
    ASSERT_EQ(Lying<Runes::RuneObject>().size(), 1u);
    // The routine is idle while a rune lies there, so two further intervals bring no second one.
    EXPECT_FALSE(level->IsSpawningRune());
    w.Seconds(level->spawnRuneInterval * 2);
    ASSERT_EQ(Lying<Runes::RuneObject>().size(), 1u) << "one rune at a time";

    // A rival's rune restarts the routine but counts nothing for the player.
    MoveTo(rival, Lying<Runes::RuneObject>()[0]->transform()->Position());
    w.Seconds(0.1f);
    EXPECT_TRUE(Lying<Runes::RuneObject>().empty());
    EXPECT_TRUE(level->IsSpawningRune());
    EXPECT_EQ(level->UseBonuses(), 0);
    MoveTo(rival, kRivalAside);

    // The routine started again during the short wait after the rival's pickup, so one more full
    // interval carries it past the due time.
    w.Seconds(level->spawnRuneInterval);
    ASSERT_EQ(Lying<Runes::RuneObject>().size(), 1u);
    MoveTo(player, Lying<Runes::RuneObject>()[0]->transform()->Position());
    w.Seconds(0.1f);
    EXPECT_EQ(level->UseBonuses(), 1);
    EXPECT_TRUE(level->IsSpawningRune());
}

TEST_F(LootOnAMap, AChestAppearsAfterItsIntervalAndTheNextFollowsItsCapture) {
    ASSERT_TRUE(level && player && rival);
    level->StartSpawnChestsRoutine();
    w.Seconds(level->spawnChestsInterval + 0.1f);
    ASSERT_EQ(Lying<Chest>().size(), 1u);
    // A checked reference rather than a raw pointer, because the chest is destroyed later in the
    // test and the reference then reads as false.
    Platform::Ref<Chest> first(Lying<Chest>()[0]);
    w.Seconds(level->spawnChestsInterval * 2);
    ASSERT_EQ(Lying<Chest>().size(), 1u) << "one chest at a time";

    const ChestConfig* kind = first->Config();
    ASSERT_NE(kind, nullptr);
    // The reward is measured as a difference, since the player's balance need not start at zero.
    const int before = Progress::CurrencyTypeExtensions::GetAmount(kind->currencyType);
    MoveTo(player, first->transform()->Position());
    // A capture takes joinTime of standing at the chest, unlike a rune, which is taken on contact.
    // The extra 0.1 s moves the check past the end of it.
    w.Seconds(Global::GeneralParameters()->joinTime + 0.1f);
    const int paid = Progress::CurrencyTypeExtensions::GetAmount(kind->currencyType) - before;
    EXPECT_GE(paid, kind->rewardCount.min);
    EXPECT_LE(paid, kind->rewardCount.max);
    // The next interval already runs from the capture, while the emptied chest is still
    // disappearing.
    EXPECT_TRUE(level->IsSpawningChest());

    MoveTo(player, kPlayerAside);
    w.Seconds(Chest::DisappearDuration + 0.1f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Lying<Chest>().empty());
    // The old chest is confirmed gone before this wait, so the single chest counted afterwards
    // must be a new one.
    w.Seconds(level->spawnChestsInterval);
    EXPECT_EQ(Lying<Chest>().size(), 1u);
}

} // namespace
