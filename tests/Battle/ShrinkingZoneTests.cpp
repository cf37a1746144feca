/*
 * Drives a shrinking fog zone through simulated seconds and checks where its walls stand, how many
 * of them hold an actor, and which buffs, damage and player events follow. One fixture
 * instantiates a small zone from a JSON template. Its tests set the round's start time before
 * starting the zone, because the closing speed comes from the time left at that moment, then place
 * actors and let the world run until physics reports contacts. Later tests load real battle maps
 * and check the zone wired into them, ending with a round in which the level itself starts and
 * stops the fog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Actors/CombatTestWorld.h"
#include "Battle/FogDamageZone.h"
#include "Battle/LevelController.h"
#include "Battle/ShrinkingZoneController.h"
#include "Buffs/DamageAbsorptionBuff.h"
#include "Buffs/FogZoneBuff.h"
#include "EventBus.h"
#include "GameController.h"
#include "Global.h"
#include "Platform/AssetError.h"
#include "Platform/GameObject.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Scenes/SceneLoader.h"
#include "TestWorld.h"
#include "TimeManager.h"
#include "UI/LoadingScreen.h"
#include "UI/UIController.h"

using namespace Vorad;
using CombatTests::CombatTestWorld;

namespace {

// A small zone: walls 20 apart across x and 16 across z (so it squares up to
// 20), each reaching 20 outward, closing to 10. The walls make contacts with
// every layer, so the champions' joining zones touch them too.
const nlohmann::json& ZoneTemplate() {
    // Each box is centred half its depth outward from its object, so the inner face lies at the
    // object's own position: Left at x -10 covers x -30 to -10. An actor at (-14, 0, -14) is
    // therefore inside Left and Bottom at once. The JSON is parsed on the first call and shared
    // afterwards, so a test that wants other values must edit a copy.
    static const nlohmann::json tpl = nlohmann::json::parse(R"({
      "name": "Zone",
      "components": [
        {"$type": "ShrinkingZoneController", "zoneDamage": 10, "zoneDamageInterval": 1, "finalSize": 10,
         "leftFog": "Left", "rightFog": "Right", "topFog": "Top", "bottomFog": "Bottom"}
      ],
      "children": [
        {"name": "Left", "layer": 10, "position": [-10, 0, 0], "components": [
          {"$type": "BoxCollider", "isTrigger": true, "size": [20, 4, 60], "center": [-10, 2, 0]},
          {"$type": "FogDamageZone", "zoneController": "."}]},
        {"name": "Right", "layer": 10, "position": [10, 0, 0], "components": [
          {"$type": "BoxCollider", "isTrigger": true, "size": [20, 4, 60], "center": [10, 2, 0]},
          {"$type": "FogDamageZone", "zoneController": "."}]},
        {"name": "Top", "layer": 10, "position": [0, 0, 8], "components": [
          {"$type": "BoxCollider", "isTrigger": true, "size": [60, 4, 20], "center": [0, 2, 10]},
          {"$type": "FogDamageZone", "zoneController": "."}]},
        {"name": "Bottom", "layer": 10, "position": [0, 0, -8], "components": [
          {"$type": "BoxCollider", "isTrigger": true, "size": [60, 4, 20], "center": [0, 2, -10]},
          {"$type": "FogDamageZone", "zoneController": "."}]}
      ]
    })");
    return tpl;
}

// Counts by dynamic type, so unrelated buffs on the actor, such as the armor buff one test adds,
// do not disturb the result. A result of 2 would mean that a second wall had given a second buff.
int FogBuffsOf(const Actors::Actor* actor) {
    int n = 0;
    for (const auto& b : actor->ActiveBuffs())
        if (dynamic_cast<Buffs::FogZoneBuff*>(b.get())) ++n;
    return n;
}

// A round started `elapsed` seconds ago on the game clock (rounds last 300 s).
LevelController* StartRound(int64_t elapsed) {
    // A level that is already there is reused, which on a loaded battle map is the map's own;
    // otherwise a bare one is created. Moving the start back leaves the clock alone: with
    // `elapsed` 296 the round has 4 s left. Call this before StartShrinking(), which reads the
    // time left.
    LevelController* level = Global::LevelController();
    if (!level) level = Platform::GameObject::Create("Level")->AddComponent<LevelController>();
    level->startGameTime = TimeManager::CurrentTime() - elapsed;
    return level;
}

// Gives each test a fresh combat world with one waiting zone at the origin, and counts the
// player's fog events from before the first frame.
class ShrinkingZone : public ::testing::Test {
protected:
    ShrinkingZone() {
        // The template is static and shared by all tests of the fixture, while the object
        // instantiated from it is new for each one.
        static const Platform::Template tpl("Tests/Zone", std::make_shared<const nlohmann::json>(ZoneTemplate()));
        zoneObject = Platform::Instantiate(tpl, glm::vec3(0), glm::quat(1, 0, 0, 0));
        zone = zoneObject->GetComponent<ShrinkingZoneController>();
        // Both handlers capture `this` and the event bus outlives the fixture, so the tokens are
        // kept and handed back in the destructor. Otherwise a later test's event would write into
        // a destroyed fixture.
        entered = EventBus::PlayerFogEntered.Subscribe([this] { ++fogEntered; });
        exited = EventBus::PlayerFogExited.Subscribe([this] { ++fogExited; });
        combat.world.Frames(1);
    }
    ~ShrinkingZone() override {
        EventBus::PlayerFogEntered.Unsubscribe(entered);
        EventBus::PlayerFogExited.Unsubscribe(exited);
    }

    // The walls stay where they start for the length of a test.
    void StartLongRound() {
        // With 300 s to lose 10 units of size, each wall creeps inward by 1/60 a second. Even
        // after 5 s that is less than 0.1, so actors placed at 14 or at the centre stay clearly in
        // or out.
        StartRound(0);
        zone->StartShrinking();
    }
    // Long enough for the fixed step to report contacts.
    void Settle() { combat.Seconds(0.1f); }
    // Opposite walls sit at plus and minus half the zone's size, so the difference of their
    // positions is the size itself.
    float WallX(const char* name) const { return zoneObject->transform()->Find(name)->LocalPosition().x; }
    float WallZ(const char* name) const { return zoneObject->transform()->Find(name)->LocalPosition().z; }
    // Finds the buff through the actor instead of the controller and shares its ownership, so a
    // test can still ask whether it was stopped after the actor is gone. Returns null when the
    // actor has no fog buff.
    static std::shared_ptr<Buffs::Buff> FogBuffShare(const Actors::Actor* actor) {
        for (const auto& b : actor->ActiveBuffs())
            if (dynamic_cast<Buffs::FogZoneBuff*>(b.get())) return b;
        return nullptr;
    }

    CombatTestWorld combat;
    // Plain pointers to objects that belong to the world. After a test destroys the zone neither
    // may be followed, and the fixture's destructor does not touch them.
    Platform::GameObject* zoneObject = nullptr;
    ShrinkingZoneController* zone = nullptr;
    int fogEntered = 0;
    int fogExited = 0;
    Platform::EventToken entered, exited;
};

// The larger side wins: max(20, 16) is 20, so Top and Bottom move from 8 out to 10 while Left and
// Right keep their places.
TEST_F(ShrinkingZone, WaitsHiddenAsASquareOfItsLargerSide) {
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zoneObject->ActiveSelf()) << "no fog before the round starts it";
    EXPECT_FLOAT_EQ(zone->InitialSize(), 20.0f);
    EXPECT_FLOAT_EQ(WallX("Left"), -10.0f);
    EXPECT_FLOAT_EQ(WallX("Right"), 10.0f);
    EXPECT_FLOAT_EQ(WallZ("Top"), 10.0f) << "the 16 deep layout becomes 20 deep";
    EXPECT_FLOAT_EQ(WallZ("Bottom"), -10.0f);

    // Hidden walls hurt nobody, even an actor standing where they are.
    auto* rival = combat.SpawnChampion({-15, 0, 0}, 2);
    // Longer than the one second damage interval, so an active wall would have hurt the rival at
    // least once by now.
    combat.Seconds(1.5f);
    EXPECT_EQ(zone->ZoneCount(rival), 0);
    EXPECT_FLOAT_EQ(rival->NormalizeHealth(), 1.0f);
}

TEST_F(ShrinkingZone, ClosesOverWhatIsLeftOfTheRound) {
    // Started 10 s into a 300 s round: 290 s to go.
    StartRound(10);
    zone->StartShrinking();
    EXPECT_TRUE(zoneObject->ActiveSelf());
    EXPECT_TRUE(zone->IsShrinking());
    EXPECT_FLOAT_EQ(zone->ShrinkDuration(), 290.0f);
    // 29 of 290 s is a tenth of the way, so the size is 20 - 10 * 0.1 = 19 and the walls stand at
    // plus and minus 9.5.
    combat.Seconds(29.0f);
    EXPECT_NEAR(zone->CurrentSize(), 19.0f, 0.01f) << "a tenth of the way from 20 to 10";
    EXPECT_NEAR(WallX("Right") - WallX("Left"), zone->CurrentSize(), 1e-4f);
    EXPECT_NEAR(WallZ("Top") - WallZ("Bottom"), zone->CurrentSize(), 1e-4f);
}

// One row of the closing test; `name` also becomes the suffix of the generated test's name.
struct ClosingCase {
    const char* name;
    int64_t elapsed;   // seconds of the round gone when the zone starts
    float seconds;     // game time run afterwards
    float size;        // the zone's size then
    bool stillClosing; // walls still moving
};

class ShrinkingZoneClosing : public ShrinkingZone, public ::testing::WithParamInterface<ClosingCase> {};

// With 296 s gone, 4 s remain to lose 10 units, or 2.5 a second: after 2 s the size is 20 - 5 =
// 15. Later rows check that the size stops at 10 instead of running on below it.
TEST_P(ShrinkingZoneClosing, ReachesTheFinalSizeWhenTheRoundEndsAndStaysThere) {
    const ClosingCase& c = GetParam();
    StartRound(c.elapsed);
    zone->StartShrinking();
    combat.Seconds(c.seconds);
    // A frame either way of 4 s moves the walls by 0.04.
    EXPECT_NEAR(zone->CurrentSize(), c.size, 0.05f);
    EXPECT_EQ(zone->IsShrinking(), c.stillClosing);
    EXPECT_TRUE(zoneObject->ActiveSelf()) << "a closed zone keeps its fog";
}

// The last two rows start with 0 and -20 s left. The zone must then be closed almost at once, with
// no shrinking in progress and no size computed from an empty or negative duration.
INSTANTIATE_TEST_SUITE_P(Rounds, ShrinkingZoneClosing,
                         ::testing::Values(ClosingCase{"HalfWay", 296, 2.0f, 15.0f, true},
                                           ClosingCase{"AtTheEnd", 296, 4.1f, 10.0f, false},
                                           ClosingCase{"LongAfterTheEnd", 296, 8.0f, 10.0f, false},
                                           ClosingCase{"NoTimeLeft", 300, 0.05f, 10.0f, false},
                                           ClosingCase{"RoundAlreadyOver", 320, 0.05f, 10.0f, false}),
                         [](const ::testing::TestParamInfo<ClosingCase>& row) { return std::string(row.param.name); });

// Follows one actor through wall counts 2, 1, 2 and 0. The buff and the entered event belong to
// the step up from zero, the stop and the exited event to the step back to zero; changes between 1
// and 2 cause neither.
TEST_F(ShrinkingZone, TheCornerGivesOneBuffAndOnlyLeavingBothWallsEndsIt) {
    StartLongRound();
    // The joining zone (radius 3) overlaps both walls too; only the body counts.
    auto* player = combat.SpawnChampion({-14, 0, -14}, 1, true);
    Settle();
    ASSERT_EQ(zone->ZoneCount(player), 2);
    EXPECT_EQ(FogBuffsOf(player), 1);
    // Held by the test so that IsStopped() can still be asked once the actor and the zone have let
    // the buff go.
    std::shared_ptr<Buffs::FogZoneBuff> buff = zone->FogBuffOf(player);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(fogEntered, 1);

    // Out of the left wall, still in the bottom one.
    CombatTestWorld::Place(player, {0, 0, -14});
    Settle();
    EXPECT_EQ(zone->ZoneCount(player), 1);
    // Comparing the pointer shows that the very same buff went on; a stop followed by a new buff
    // would restart the damage interval.
    EXPECT_EQ(zone->FogBuffOf(player), buff);
    EXPECT_FALSE(buff->IsStopped());
    EXPECT_EQ(fogExited, 0);

    // Into the right-hand corner: a second wall again, no second buff.
    CombatTestWorld::Place(player, {14, 0, -14});
    // The bottom wall holds the player before and after this move, so the count does not pass
    // through zero.
    Settle();
    EXPECT_EQ(zone->ZoneCount(player), 2);
    EXPECT_EQ(FogBuffsOf(player), 1);
    EXPECT_EQ(fogEntered, 1);

    CombatTestWorld::Place(player, {0, 0, 0});
    Settle();
    EXPECT_EQ(zone->ZoneCount(player), 0);
    EXPECT_TRUE(buff->IsStopped());
    EXPECT_EQ(FogBuffsOf(player), 0);
    EXPECT_EQ(zone->FogBuffOf(player), nullptr);
    EXPECT_EQ(fogExited, 1);
}

// One kind of actor in the fog. `player` matters for champions alone, since SpawnBattler() is not
// given it, and `hurt` says whether health is expected to fall.
struct FogVictim {
    const char* name;
    bool battler;
    int team;
    bool player;
    bool hurt;
};

class ShrinkingZoneVictims : public ShrinkingZone, public ::testing::WithParamInterface<FogVictim> {};

// Samples health just before and just after the first tick, then after the second. Settle() has
// already spent 0.1 s in the fog, so the waits of 0.8, 0.2 and 1.0 s end at 0.9, 1.1 and 2.1 s, a
// tenth of a second clear of each tick.
TEST_P(ShrinkingZoneVictims, FogHurtsThroughArmorFromOneIntervalAfterEntering) {
    const FogVictim& v = GetParam();
    StartLongRound();
    Actors::Actor* actor = nullptr;
    if (v.battler)
        actor = combat.SpawnBattler("Swordsman", {-14, 0, 0}, v.team);
    else
        actor = combat.SpawnChampion({-14, 0, 0}, v.team, v.player);
    ASSERT_NE(actor, nullptr);
    Settle();
    ASSERT_EQ(FogBuffsOf(actor), 1) << "every living actor in the fog gets the buff";
    // Raises the armor so that its effect on the fog shows. Each tick costs 10 / armor: an armor
    // of 2 would turn the zone's 10 points into 5, and two ticks into 10.
    actor->AddBuff(std::make_shared<Buffs::DamageAbsorptionBuff>(1.0f));
    // A neutral battler's armor is never read: team 0 takes no damage at all.
    const float armor = actor->ArmorValue();
    // With an armor of exactly 1 the divided and the undivided damage would be equal, and the
    // checks below would prove nothing about armor.
    if (v.hurt) {
        ASSERT_GT(armor, 1.0f);
    }
    const float start = actor->CurrentHealth();

    combat.Seconds(0.8f); // 0.9 s in the fog
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), start);
    combat.Seconds(0.2f); // 1.1 s
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), v.hurt ? start - 10.0f / armor : start);
    combat.Seconds(1.0f); // 2.1 s
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), v.hurt ? start - 20.0f / armor : start);
    EXPECT_EQ(fogEntered, v.player ? 1 : 0) << "only the player's champion tells the HUD";
}

INSTANTIATE_TEST_SUITE_P(Actors, ShrinkingZoneVictims,
                         ::testing::Values(FogVictim{"PlayerChampion", false, 1, true, true},
                                           FogVictim{"RivalChampion", false, 2, false, true},
                                           FogVictim{"TeamBattler", true, 3, false, true},
                                           FogVictim{"NeutralBattler", true, 0, false, false}),
                         [](const ::testing::TestParamInfo<FogVictim>& row) { return std::string(row.param.name); });

// The battler dies on the fog's first tick, and its body stays in the wall until it is removed.
// Team 0 as the killer stands for nobody.
TEST_F(ShrinkingZone, AFogKillCreditsNobodyAndTheDeadBodyIsGoneSafely) {
    StartLongRound();
    auto* battler = combat.SpawnBattler("Swordsman", {-14, 0, 0}, 2);
    ASSERT_NE(battler, nullptr);
    // Turns false once the battler is destroyed, which the raw pointer cannot show.
    Platform::Ref<Actors::BattlerActor> ref(battler);
    std::vector<int> killers;
    battler->Death.Subscribe([&](int team) { killers.push_back(team); });
    Settle();
    // Health is set as a fraction, so 1 / MaxHealth() leaves one point. The wait that follows ends
    // at 1.1 s in the fog, just past the first tick.
    battler->SetNormalizeHealth(1.0f / battler->MaxHealth()); // one point left
    combat.Seconds(1.0f);
    // A list with the single entry 0: one death was reported, and no team was named for it.
    EXPECT_EQ(killers, std::vector<int>{0});
    EXPECT_EQ(zone->ZoneCount(battler), 1) << "the body still lies in the fog";
    // The body lies in the fog until it is removed; nothing may touch it after.
    combat.Seconds(Actors::BattlerActor::DelayBeforeDeath + 2.0f);
    EXPECT_FALSE(ref);
    auto* rival = combat.SpawnChampion({-14, 0, 0}, 2);
    Settle();
    EXPECT_EQ(zone->ZoneCount(rival), 1);
    // Stopping goes over the actors the zone still tracks, so an entry left behind by the removed
    // battler would be followed here.
    zone->StopShrinking();
    EXPECT_EQ(zone->FogBuffOf(rival), nullptr);
}

// Covers both ways out: Destroy() removes the battler later, while DestroyImmediate() removes the
// rival on the spot, so `rival` must not be used after that call.
TEST_F(ShrinkingZone, ActorsDestroyedInTheFogLeaveNothingBehind) {
    StartLongRound();
    auto* battler = combat.SpawnBattler("Tank", {-14, 0, -14}, 2);
    auto* rival = combat.SpawnChampion({14, 0, 0}, 3);
    Settle();
    ASSERT_EQ(zone->ZoneCount(battler), 2);
    std::shared_ptr<Buffs::Buff> buff = FogBuffShare(battler);
    ASSERT_NE(buff, nullptr);
    Platform::Destroy(battler->gameObject());
    Platform::DestroyImmediate(rival->gameObject());
    // Time for two further ticks, in which a buff that was still running would reach for an actor
    // that no longer exists.
    combat.Seconds(2.5f);
    EXPECT_TRUE(buff->IsStopped());
    // A newcomer is counted afresh, and a reset finds nothing stale.
    auto* next = combat.SpawnBattler("Tank", {-14, 0, -14}, 2);
    Settle();
    // Must be 2 and not 4: nothing may carry over from the Tank that was destroyed at the same
    // spot.
    EXPECT_EQ(zone->ZoneCount(next), 2);
    EXPECT_EQ(FogBuffsOf(next), 1);
    zone->ResetAllZones();
    EXPECT_EQ(FogBuffsOf(next), 0);
}

// A dead champion is switched off after a delay instead of being destroyed, so the same object can
// come back. Switching off has to count as leaving the walls, and reviving as entering them again.
TEST_F(ShrinkingZone, AChampionDownInTheFogLeavesItAndRevivedThereIsBackInIt) {
    StartLongRound();
    auto* player = combat.SpawnChampion({-14, 0, 0}, 1, true);
    Settle();
    ASSERT_EQ(FogBuffsOf(player), 1);
    player->Die(0);
    combat.Seconds(0.5f);
    EXPECT_EQ(zone->ZoneCount(player), 1) << "it lies where it fell";
    // The fallen body is switched off: out of the fog, and the HUD hears so.
    combat.Seconds(Actors::ChampionActor::DelayBeforeDeath);
    ASSERT_FALSE(player->gameObject()->ActiveSelf());
    EXPECT_EQ(zone->ZoneCount(player), 0);
    EXPECT_EQ(FogBuffsOf(player), 0);
    EXPECT_EQ(fogExited, 1);

    player->Revive();
    Settle();
    EXPECT_EQ(zone->ZoneCount(player), 1);
    EXPECT_EQ(FogBuffsOf(player), 1);
    EXPECT_EQ(fogEntered, 2);
    const float health = player->CurrentHealth();
    // With the 0.1 s of Settle() this makes 1.1 s since the revival, enough for one tick of the
    // new buff.
    combat.Seconds(1.0f);
    EXPECT_LT(player->CurrentHealth(), health) << "the fresh buff hurts again";
}

TEST_F(ShrinkingZone, ADeadActorComingIntoTheFogIsIgnored) {
    StartLongRound();
    auto* battler = combat.SpawnBattler("Swordsman", {0, 0, 0}, 2);
    Settle();
    battler->Die(3);
    // The handlers are called directly, without any contact. A dead or null actor must be turned
    // away on entry, and an exit with no entry before it must leave the count at 0, not below.
    zone->OnActorEnterZone(battler);
    zone->OnActorEnterZone(nullptr);
    zone->OnActorExitZone(battler);
    EXPECT_EQ(zone->ZoneCount(battler), 0);
    EXPECT_EQ(FogBuffsOf(battler), 0);
}

// Stopping clears counts and buffs while the actors still stand inside the walls. The walls stay
// active, so contacts keep coming after the stop and have to be handled against the emptied
// counts.
TEST_F(ShrinkingZone, StoppingEndsEveryFogBuffAndFreezesTheWalls) {
    StartRound(296); // closes within 4 s
    zone->StartShrinking();
    auto* player = combat.SpawnChampion({-14, 0, -14}, 1, true);
    auto* rival = combat.SpawnChampion({14, 0, 0}, 2);
    Settle();
    ASSERT_EQ(FogBuffsOf(player), 1);
    ASSERT_EQ(FogBuffsOf(rival), 1);
    std::shared_ptr<Buffs::FogZoneBuff> playerBuff = zone->FogBuffOf(player);

    zone->StopShrinking();
    EXPECT_FALSE(zone->IsShrinking());
    EXPECT_TRUE(playerBuff && playerBuff->IsStopped());
    EXPECT_EQ(FogBuffsOf(player), 0);
    EXPECT_EQ(FogBuffsOf(rival), 0);
    EXPECT_EQ(zone->ZoneCount(player), 0);
    const float size = zone->CurrentSize();
    const float health = rival->CurrentHealth();
    // At 2.5 units a second a moving zone would lose another 7.5 in this time, and a live fog buff
    // would tick about three times.
    combat.Seconds(3.0f);
    EXPECT_FLOAT_EQ(zone->CurrentSize(), size) << "the walls stay where they stopped";
    EXPECT_FLOAT_EQ(rival->CurrentHealth(), health) << "no fog damage after the stop";

    // Leaving is not news after the stop, but walking in again is.
    CombatTestWorld::Place(player, {0, 0, 0});
    Settle();
    EXPECT_EQ(fogExited, 0);
    CombatTestWorld::Place(player, {-14, 0, 0});
    Settle();
    EXPECT_EQ(FogBuffsOf(player), 1);
    // One entry from the corner at the start and one from this walk back in.
    EXPECT_EQ(fogEntered, 2);
}

TEST_F(ShrinkingZone, RemovingTheZoneEndsTheFogOfThoseInside) {
    StartLongRound();
    auto* rival = combat.SpawnChampion({14, 0, 0}, 2);
    Settle();
    ASSERT_EQ(FogBuffsOf(rival), 1);
    // The removal is not immediate, hence the short run before the buffs are read. The two seconds
    // further down would hold two ticks.
    Platform::Destroy(zoneObject);
    combat.Seconds(0.1f);
    EXPECT_EQ(FogBuffsOf(rival), 0);
    const float health = rival->CurrentHealth();
    combat.Seconds(2.0f);
    EXPECT_FLOAT_EQ(rival->CurrentHealth(), health);
}

// Breaks one field at a time and expects instantiation to fail with an AssetError whose text
// contains that field's name. The interval is tested at 0, the other two at -1.
TEST(ShrinkingZoneData, BrokenValuesAreNamed) {
    CombatTestWorld combat;
    for (const char* field : {"zoneDamageInterval", "zoneDamage", "finalSize"}) {
        SCOPED_TRACE(field);
        // A copy, since ZoneTemplate() returns the object that the other tests share.
        nlohmann::json tpl = ZoneTemplate();
        tpl["components"][0][field] = field == std::string("zoneDamageInterval") ? 0 : -1;
        const Platform::Template broken("Tests/BrokenZone", std::make_shared<const nlohmann::json>(tpl));
        try {
            Platform::GameObject* object = Platform::Instantiate(broken, glm::vec3(0), glm::quat(1, 0, 0, 0));
            // Should a broken zone be accepted, it is removed at once so that it cannot take part
            // in the next pass of the loop.
            if (object) Platform::DestroyImmediate(object);
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

// A battle map loaded the way the game loads one, once start-up has reached
// the lobby (which would otherwise replace the map when its own load ends).
Platform::Scene* OpenBattleMap(CombatTestWorld& combat, const std::string& path) {
    // Returns null if either wait runs out, so callers must check the result before using the map.
    TestWorld& world = combat.world;
    // A map counts as open when it is the current content scene and the loading screen has gone;
    // the path alone could match while loading is still being finished.
    auto content = [&](const std::string& expected) {
        auto* ui = UI::UIController::Instance();
        return world.ContentScene() && world.ContentScene()->Path() == expected && ui &&
               !ui->GetScreen<UI::LoadingScreen>();
    };
    if (!world.RunUntil([&] { return content("Scenes/Lobby"); })) return nullptr;
    GameController::Instance()->LoadCustomScene(Scenes::SceneReference{path}, nullptr);
    if (!world.RunUntil([&] { return content(path); })) return nullptr;
    return world.ContentScene();
}

// The shipped maps carry a working zone.
class ShippedZone : public ::testing::TestWithParam<const char*> {
protected:
    // A failed load leaves `scene` and `zone` null instead of stopping here, and the test's first
    // assertion then reports it.
    ShippedZone() {
        scene = OpenBattleMap(combat, GetParam());
        Platform::GameObject* root = scene ? scene->FindRoot("ShrinkingZone") : nullptr;
        zone = root ? root->GetComponent<ShrinkingZoneController>() : nullptr;
    }
    CombatTestWorld combat;
    Platform::Scene* scene = nullptr;
    ShrinkingZoneController* zone = nullptr;
};

// Checks the links between level, zone and walls first, since the timing part depends on them,
// then runs a two second closing over actors placed around the final square.
TEST_P(ShippedZone, FogStartsAtTheEdgeAndClosesOnlyOnThoseOutsideTheFinalSquare) {
    ASSERT_NE(zone, nullptr);
    LevelController* level = Global::LevelController();
    ASSERT_NE(level, nullptr) << "every battle map runs its round";
    EXPECT_EQ(level->shrinkingZoneController.Get(), zone) << "the round starts and stops this map's zone";
    for (auto* wall : {zone->leftFog.Get(), zone->rightFog.Get(), zone->topFog.Get(), zone->bottomFog.Get()}) {
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->zoneController.Get(), zone);
    }
    EXPECT_FALSE(zone->gameObject()->ActiveSelf());
    // A size of 90 puts the walls at least 45 from the centre, just beyond the actors placed at
    // 44.
    EXPECT_GE(zone->InitialSize(), 90.0f) << "nobody inside the arena starts in the fog";
    ASSERT_LT(zone->finalSize, zone->InitialSize());
    ASSERT_GT(zone->finalSize, 20.0f);

    // Placed before the start, so their contacts show the walls' first spacing.
    const float inner = zone->finalSize / 2 - 3;
    auto* edge = combat.SpawnBattler("Swordsman", {0, 0, 44}, 2);
    auto* corner = combat.SpawnBattler("Swordsman", {-44, 0, -44}, 2);
    auto* safe = combat.SpawnBattler("Swordsman", {inner, 0, -inner}, 2);
    auto* champion = combat.SpawnChampion({inner, 0, inner}, 3);
    StartRound(298); // two seconds left
    zone->StartShrinking();
    // Enough for contacts to be reported, yet short, because walls that close within two seconds
    // soon reach the actors at 44.
    combat.world.Frames(2);
    EXPECT_EQ(zone->ZoneCount(edge), 0) << "the arena's edge is clear when the fog appears";
    EXPECT_EQ(zone->ZoneCount(corner), 0);
    combat.Seconds(3.0f);
    EXPECT_NEAR(zone->CurrentSize(), zone->finalSize, 1e-3f);
    EXPECT_EQ(zone->ZoneCount(edge), 1);
    EXPECT_EQ(zone->ZoneCount(corner), 2);
    EXPECT_NE(zone->FogBuffOf(corner), nullptr);
    EXPECT_EQ(zone->ZoneCount(safe), 0);
    EXPECT_EQ(zone->ZoneCount(champion), 0) << "a joining zone reaching into the fog does not count";
}

// The whole round: the zone waits out the delay, closes over what is left and
// stops with the round. The round is made to end 15 s after it starts.
TEST(ShrinkingZoneInARound, StartsAfterTheDelayClosesAtTheEndAndStopsWithTheRound) {
    CombatTestWorld combat;
    ASSERT_NE(OpenBattleMap(combat, "Scenes/OpenField"), nullptr);
    LevelController* level = Global::LevelController();
    ASSERT_NE(level, nullptr);
    ShrinkingZoneController* zone = level->ShrinkingZone();
    ASSERT_NE(zone, nullptr);
    int entered = 0;
    const Platform::EventToken token = EventBus::PlayerFogEntered.Subscribe([&] { ++entered; });

    level->Initialization({"Rival"});
    // Leaves 15 of the 300 s. The delay uses up 10 of them, so the zone has about 5 s to close.
    level->startGameTime -= 285;
    Actors::ChampionActor* player = level->Player();
    ASSERT_NE(player, nullptr);
    // The player is never moved, so its starting z must lie beyond the final wall for the fog to
    // reach it.
    const float edge = std::abs(player->transform()->Position().z);
    ASSERT_GT(edge, zone->finalSize / 2) << "the player starts where the closed zone is fog";

    combat.Seconds(9.8f);
    EXPECT_FALSE(zone->gameObject()->ActiveSelf()) << "no fog before the delay is over";
    EXPECT_FALSE(zone->IsShrinking());
    combat.Seconds(0.4f);
    EXPECT_TRUE(zone->IsShrinking());
    // Whole seconds of the clock: 5 left, give or take the second the delay ended in.
    EXPECT_NEAR(zone->ShrinkDuration(), 5.0f, 1.0f);

    // Waits for the duration the zone really took, which may differ from 5 by up to a second.
    combat.Seconds(zone->ShrinkDuration() + 0.2f);
    EXPECT_FALSE(zone->IsShrinking());
    EXPECT_NEAR(zone->CurrentSize(), zone->finalSize, 1e-3f);
    EXPECT_EQ(zone->ZoneCount(player), 1);
    EXPECT_NE(zone->FogBuffOf(player), nullptr);
    EXPECT_EQ(entered, 1);

    ASSERT_TRUE(combat.world.RunUntil([&] { return level->IsGameOver(); }, 180));
    EXPECT_EQ(zone->ZoneCount(player), 0) << "the round's end ends the fog";
    EXPECT_EQ(FogBuffsOf(player), 0);
    const float health = player->CurrentHealth();
    // Half a second more than one interval, so a buff that survived the round's end would show as
    // lost health.
    combat.Seconds(zone->zoneDamageInterval + 0.5f);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), health);
    EXPECT_NEAR(zone->CurrentSize(), zone->finalSize, 1e-3f);
    EventBus::PlayerFogEntered.Unsubscribe(token);
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedZone, ::testing::Values("Scenes/OpenField", "Scenes/Ruins", "Scenes/Gorge"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Drops the seven characters of "Scenes/", because a slash is not
                             // allowed in a GoogleTest parameter name; "Scenes/Ruins" becomes
                             // "Ruins".
                             return std::string(param.param).substr(7);
                         });

} // namespace
