// Two champions with armies meet on a shipped map, through the real scene flow,
// and fight until one of them falls. The events must come in an order that
// makes sense, and (under the sanitizers) nothing may touch a destroyed unit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Actors/Actor.h"
#include "Actors/ActorInputController.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "GameController.h"
#include "ObjectPool.h"
#include "Platform/GameObject.h"
#include "Platform/SceneManager.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Scenes/LoadSceneParameters.h"
#include "Scenes/SceneReference.h"
#include "TestWorld.h"

using namespace Vorad::Actors;

namespace {

// Keeps the events of the watched units in the order they fire. Units are known by small numbers,
// so an entry can still be read after its unit is destroyed; the addresses in ids serve as keys
// and are not followed.
struct Journal {
    struct Entry {
        int unit;
        std::string what;
        // Depends on the event: for "damaged" and "revived" it is the unit's own team at that
        // moment, for "death" and "destroyed" it is the killer value passed by the event.
        int team;
    };
    std::vector<Entry> entries;
    std::map<const Actor*, int> ids;

    // Numbers follow the order of first use. In the test below blue gets 0, red 1 and the battlers
    // 2 to 9. The size is read before the insertion, so numbering starts at zero.
    int Id(const Actor* a) {
        auto it = ids.find(a);
        if (it != ids.end()) return it->second;
        const int id = static_cast<int>(ids.size());
        ids[a] = id;
        return id;
    }
    // The handlers capture the journal's own address, so it must not be moved or copied once a
    // unit is watched. Each unit is to be watched once, or its events would be entered twice and a
    // single death would look like two.
    void Watch(Actor* a) {
        const int id = Id(a);
        a->Damaged.Subscribe(a, [this, id, a] { entries.push_back({id, "damaged", a->TeamID()}); });
        a->Death.Subscribe(a, [this, id](int killer) { entries.push_back({id, "death", killer}); });
        a->Destroyed.Subscribe(a, [this, id](int killer) { entries.push_back({id, "destroyed", killer}); });
        a->Revived.Subscribe(a, [this, id, a] { entries.push_back({id, "revived", a->TeamID()}); });
    }
};

// The parameter is a pair of champion template paths: the first becomes blue, team 1 in the west,
// the second red, team 2 in the east.
class Skirmish : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

ChampionActor* SpawnChampion(const std::string& tpl, const glm::vec3& at, int team) {
    auto* object = Platform::Instantiate(tpl, at, glm::quat(1, 0, 0, 0));
    auto* champion = object ? object->GetComponent<ChampionActor>() : nullptr;
    if (champion) champion->SetTeam(team);
    return champion;
}

BattlerActor* SpawnBattler(const std::string& kind, const glm::vec3& at, int team) {
    auto* object = Platform::Instantiate("Actors/Battlers/" + kind, at, glm::quat(1, 0, 0, 0));
    auto* battler = object ? object->GetComponent<BattlerActor>() : nullptr;
    if (battler) battler->SetTeam(team);
    return battler;
}

TEST_P(Skirmish, TwoArmiesMeetAndFightUntilAChampionFalls) {
    TestWorld world(true, 11);
    // Boot to the lobby, then into a battle map the way the game changes scenes.
    ASSERT_TRUE(world.RunUntil([] {
        auto* game = Vorad::GameController::Instance();
        // The instance is tested first because the first frames may run before it exists. Being in
        // the lobby is not enough either: a second scene must be present before the battle map is
        // requested.
        return game && game->IsLobby() && Platform::SceneManager::Instance()->SceneCount() > 1;
    }));
    bool loaded = false;
    auto parameters = std::make_shared<Vorad::Scenes::LoadSceneParameters>();
    // Loading goes on over later frames, so the callback raises a flag that the wait below polls,
    // for at most 3000 frames.
    parameters->SceneLoaded = [&loaded] { loaded = true; };
    Vorad::GameController::Instance()->LoadCustomScene({"Scenes/Ruins"}, parameters);
    ASSERT_TRUE(world.RunUntil([&] { return loaded; }, 3000));
    world.Frames(2);

    const glm::vec3 west(-14, 0, 0), east(14, 0, 0);
    ChampionActor* blue = SpawnChampion(GetParam().first, west, 1);
    ChampionActor* red = SpawnChampion(GetParam().second, east, 2);
    ASSERT_TRUE(blue && red);
    Journal journal;
    journal.Watch(blue);
    journal.Watch(red);
    // Battlers can be destroyed during the fight. Get() then yields null and the loops below skip
    // them, where a raw pointer would dangle.
    std::vector<Platform::Ref<BattlerActor>> battlers;
    const char* kinds[] = {"Swordsman", "Tank", "Archer", "Magician"};
    for (int i = 0; i < 4; ++i) {
        for (auto [team, at] : {std::pair{1, west}, std::pair{2, east}}) {
            // The offset lines each army up along z at -3, -1, 1 and 3, centred on its champion.
            BattlerActor* b = SpawnBattler(kinds[i], at + glm::vec3(0, 0, 2.0f * static_cast<float>(i) - 3), team);
            ASSERT_NE(b, nullptr) << kinds[i];
            journal.Watch(b);
            battlers.emplace_back(b);
        }
    }
    // No frame has run since the spawns, so all four must have joined their champion while being
    // spawned and given a team.
    EXPECT_EQ(blue->Teammates().size(), 4u);
    EXPECT_EQ(red->Teammates().size(), 4u);

    // March both armies to the middle and let them fight it out.
    std::map<int, int> lastTeam;
    for (auto& b : battlers) lastTeam[journal.Id(b.Get())] = b->TeamID();
    std::vector<std::pair<int, int>> defections; // unit, new team
    int frames = 0;
    // 9000 frames, which is 150 seconds at 60 frames a second.
    const int limit = 150 * 60;
    for (; frames < limit && !blue->IsDead() && !red->IsDead(); ++frames) {
        // Orders are repeated every 30 frames, so a champion that has stopped or lost its order
        // sets off again. The goals lie two units apart, which brings both armies into reach of
        // each other.
        if (frames % 30 == 0) {
            if (auto* in = blue->InputController()) in->SetDestination({-1, 0, 0});
            if (auto* in = red->InputController()) in->SetDestination({1, 0, 0});
        }
        world.Frames(1);
        for (auto& b : battlers)
            if (BattlerActor* alive = b.Get()) {
                const int id = journal.Id(alive);
                // Teams are compared once per frame, and lastTeam is updated so that one change of
                // side is entered once and not again on each following frame.
                if (alive->TeamID() != lastTeam[id]) {
                    defections.push_back({id, alive->TeamID()});
                    lastTeam[id] = alive->TeamID();
                }
            }
    }
    ASSERT_LT(frames, limit) << "nobody fell in time";
    EXPECT_GT(frames, 120) << "a fight lasts seconds, not frames";
    // If both fall within the same frame, blue counts as the fallen one.
    ChampionActor* fallen = blue->IsDead() ? blue : red;
    ChampionActor* winner = fallen == blue ? red : blue;
    const int fallenId = journal.Id(fallen);
    // Let the fallen army defect or die, and the dead bodies go.
    world.Frames(4 * 60);
    for (auto& b : battlers)
        if (BattlerActor* alive = b.Get()) {
            const int id = journal.Id(alive);
            // Catches changes of side made during the four seconds after the fall. lastTeam needs
            // no update, as this is the final comparison.
            if (alive->TeamID() != lastTeam[id]) defections.push_back({id, alive->TeamID()});
        }

    // Per unit: damage only while alive; death before destruction; at most one
    // death without a revival in between.
    std::map<int, bool> dead;
    std::map<int, int> deaths, destructions;
    int fallenDeathAt = -1;
    for (size_t i = 0; i < journal.entries.size(); ++i) {
        const auto& e = journal.entries[i];
        if (e.what == "damaged") {
            // A unit not yet in the map is created as false, so every unit starts out alive
            // without being entered first.
            EXPECT_FALSE(dead[e.unit]) << "unit " << e.unit << " hit while dead";
        }
        if (e.what == "death") {
            EXPECT_FALSE(dead[e.unit]) << "unit " << e.unit << " died twice";
            dead[e.unit] = true;
            ++deaths[e.unit];
            // Keeps the first death only, even if the champion is revived and falls again, because
            // that entry names the killer checked below.
            if (e.unit == fallenId && fallenDeathAt < 0) fallenDeathAt = static_cast<int>(i);
        }
        if (e.what == "revived") dead[e.unit] = false;
        if (e.what == "destroyed") {
            EXPECT_TRUE(dead[e.unit]) << "unit " << e.unit << " destroyed alive";
            ++destructions[e.unit];
        }
    }
    ASSERT_GE(fallenDeathAt, 0);
    // Holds only units that were destroyed at all, so survivors are not required to have an entry.
    for (auto [unit, n] : destructions) {
        EXPECT_EQ(n, 1) << "unit " << unit;
    }

    // The fallen champion's army went over to a living killer, or died with it.
    const int killer = journal.entries[static_cast<size_t>(fallenDeathAt)].team;
    // Both checks run only when someone changed sides. If the whole army died instead, a champion
    // killed by something other than the winner passes as well.
    for (auto [unit, team] : defections) {
        EXPECT_EQ(team, winner->TeamID()) << "unit " << unit << " defected to a stranger";
        EXPECT_EQ(killer, winner->TeamID()) << "only a champion's kill wins an army";
    }
    for (auto& b : battlers)
        if (BattlerActor* alive = b.Get(); alive && !alive->IsDead()) {
            EXPECT_NE(alive->TeamID(), fallen->TeamID()) << "no one fights for the fallen";
        }
    EXPECT_TRUE(fallen->Teammates().empty());
}

INSTANTIATE_TEST_SUITE_P(Heroes, Skirmish,
                         ::testing::Values(std::pair{"Actors/Champions/Maren", "Actors/Champions/Tavi"},
                                           std::pair{"Actors/Champions/Oskel", "Actors/Champions/Ysolde"}));

} // namespace
