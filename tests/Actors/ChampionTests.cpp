/*
 * Exercises a champion and the battlers that follow it: where they stand, who leads a team, team
 * health and damage, perk buffs, death and revival, hero skills and spawns by the level
 * controller. The tests get a fixture with its own world and a started level, create the champion,
 * and then give battlers its team, which is what puts them into its army. Most results are checked
 * straight after the call. Revival, removal and the start of a skill depend on time, so those
 * tests advance the world frame by frame.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Battle/LevelController.h"
#include "Buffs/Buff.h"
#include "Configuration/PerkBank.h"
#include "Configuration/PerkConfig.h"
#include "Configuration/PlayerConfiguration.h"
#include "Configuration/PlayerConfigurationSet.h"
#include "EventBus.h"
#include "GameParameters.h"
#include "Global.h"
#include "Heroes/HeroBank.h"
#include "Heroes/HeroConfig.h"
#include "Platform/AssetError.h"
#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Skills/Skill.h"
#include "Skills/SkillConfig.h"
#include "Skills/SkillParameters.h"
#include "TestWorld.h"
#include "Timer.h"

using Vorad::Actors::BattlerActor;
using Vorad::Actors::ChampionActor;

namespace {

// The formation tests assert this template's limits of five swordsmen, six tanks and a reserve of
// four first, so an edited asset fails there and not in the angles.
constexpr const char* kRival = "Actors/Champions/Maren";
constexpr const char* kOtherRival = "Actors/Champions/Tavi";
constexpr const char* kTank = "Actors/Battlers/Tank";
constexpr const char* kSwordsman = "Actors/Battlers/Swordsman";
constexpr const char* kArcher = "Actors/Battlers/Archer";

// Angle of a formation offset in the champion's frame: 0 ahead, positive to the right.
float AngleOf(const glm::vec3& offset) { return glm::degrees(std::atan2(offset.x, offset.z)); }

// GoogleTest builds a new fixture for each test, so the world, the level and the spawn counter
// start afresh.
class ChampionTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* game = Vorad::Global::GameParameters();
        // Two revivals are allowed, so the third death is final. With a revive time of 5 the first
        // wait lasts 5 s and the second 10 s, which the revival test measures.
        game->maxReviveCount = 2;
        game->championReviveTime = 5;
        level = Platform::GameObject::Create("Level")->AddComponent<Vorad::LevelController>();
        // A champion whose countdown ends while this is false stays dead, so the revival test
        // needs it set.
        level->isLevelStarted = true;
        // Spawning needs an entry here: with the list cleared, SpawnBattler returns null even for
        // a given position.
        level->battlerPrefabs = {{kSwordsman}};
    }

    // Simulated seconds per frame. Time limits and tolerances are derived from it, so the tests do
    // not assume a fixed frame rate.
    float Step() const { return world.engine->Options().headlessStep; }

    ChampionActor* Champion(const char* tpl, int team, glm::vec3 at = glm::vec3(0.0f)) {
        // glm::quat takes w first, so this is the identity rotation and the formation frame starts
        // unturned.
        auto* object = Platform::Instantiate(tpl, at, glm::quat(1, 0, 0, 0));
        auto* champion = object ? object->GetComponent<ChampionActor>() : nullptr;
        // ASSERT_NE cannot be used in a function that returns a value, so a failed load is
        // recorded here and null goes back to the caller.
        EXPECT_NE(champion, nullptr) << tpl;
        if (champion) champion->SetTeam(team);
        return champion;
    }

    // Far from every joining zone, so only SetTeam decides whom it follows.
    BattlerActor* Battler(const char* tpl, int team = 0) {
        // Each call moves 6 units along x, giving 200, 206, 212 and so on, so that no two battlers
        // start on the same spot.
        const glm::vec3 at(200.0f + 6.0f * static_cast<float>(spawned++), 0.0f, 200.0f);
        auto* object = Platform::Instantiate(tpl, at, glm::quat(1, 0, 0, 0));
        auto* battler = object ? object->GetComponent<BattlerActor>() : nullptr;
        EXPECT_NE(battler, nullptr) << tpl;
        // Team 0 skips SetTeam, which lets a test prepare a battler before it joins an army.
        if (battler && team != 0) battler->SetTeam(team);
        return battler;
    }

    // Seconds until the condition holds, counted in frames.
    float SecondsUntil(const std::function<bool()>& condition, float limit = 30) {
        float elapsed = 0;
        // The condition is tested before each frame, so one that already holds gives 0. On a
        // timeout the result is about the limit, which then fails the caller's comparison with the
        // expected time.
        while (!condition() && elapsed < limit) {
            world.Frames(1);
            elapsed += Step();
        }
        return elapsed;
    }

    TestWorld world;
    // Not owned here: the component belongs to the game object made in SetUp, and one test
    // destroys that object on purpose.
    Vorad::LevelController* level = nullptr;
    int spawned = 0;
};

// ---- Formation ----

TEST_F(ChampionTest, PartlyFilledArcTakesTheMiddleSlots) {
    // Five slots 30 degrees apart lie at -60, -30, 0, 30 and 60. Three swordsmen leave one slot
    // free at each end, so they take -30, 0 and 30.
    ChampionActor* champion = Champion(kRival, 1);
    ASSERT_EQ(champion->maxSwordsmen, 5);
    std::vector<BattlerActor*> swordsmen;
    for (int i = 0; i < 3; ++i) swordsmen.push_back(Battler(kSwordsman, 1));
    ASSERT_EQ(champion->Teammates().size(), 3u);

    const float expected[] = {-30, 0, 30};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 offset = swordsmen[static_cast<size_t>(i)]->OffsetChampionPosition();
        // Slots are filled from left to right in the order of joining, so the index of the
        // swordsman is also the index of its angle.
        EXPECT_NEAR(AngleOf(offset), expected[i], 1e-3f) << "swordsman " << i;
        EXPECT_NEAR(glm::length(offset), champion->swordsmanRadius, 1e-4f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
    }
}

TEST_F(ChampionTest, OverflowGoesToTheReserveSplitLeftAndRight) {
    ChampionActor* champion = Champion(kRival, 1);
    ASSERT_EQ(champion->maxTanks, 6);
    ASSERT_EQ(champion->maxReserve, 4);
    std::vector<BattlerActor*> tanks;
    // Six tanks fill the front arc and the seventh has to go to the reserve.
    for (int i = 0; i < 7; ++i) tanks.push_back(Battler(kTank, 1));

    // A full front arc spans its 120 degrees edge to edge.
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 offset = tanks[static_cast<size_t>(i)]->OffsetChampionPosition();
        // Six slots have five gaps, and 120 / 5 = 24 degrees, so the tanks stand at -60, -36, -12,
        // 12, 36 and 60.
        EXPECT_NEAR(AngleOf(offset), -60.0f + 24.0f * static_cast<float>(i), 1e-3f) << "tank " << i;
        EXPECT_NEAR(glm::length(offset), champion->tankRadius, 1e-4f);
    }
    // The seventh is the whole reserve: none on the left, one on the right arc.
    EXPECT_NEAR(AngleOf(tanks[6]->OffsetChampionPosition()), 60.0f, 1e-3f);
    // The sixth tank of the front arc also stands at 60 degrees, so the angle alone would not show
    // that this one is in the reserve. The radius does.
    EXPECT_NEAR(glm::length(tanks[6]->OffsetChampionPosition()), champion->reserveRadius, 1e-4f);

    // Two more: a reserve of three puts one on the left and two on the right.
    tanks.push_back(Battler(kTank, 1));
    tanks.push_back(Battler(kTank, 1));
    // Halving three rounds down to one on the left. The split is redone on each arrival, so this
    // tank moves from 60 to -120 degrees. Where a front arc centres a lone battler, a reserve side
    // puts it at the first angle of the arc: -120 on the left, 60 on the right.
    EXPECT_NEAR(AngleOf(tanks[6]->OffsetChampionPosition()), -120.0f, 1e-3f);
    EXPECT_NEAR(AngleOf(tanks[7]->OffsetChampionPosition()), 60.0f, 1e-3f);
    EXPECT_NEAR(AngleOf(tanks[8]->OffsetChampionPosition()), 120.0f, 1e-3f);
}

TEST_F(ChampionTest, BattlerBeyondEveryGroupKeepsItsOffset) {
    ChampionActor* champion = Champion(kRival, 1);
    // With both limits at one, the first tank takes the front, the second takes the reserve and
    // the third finds no slot.
    champion->maxTanks = 1;
    champion->maxReserve = 1;
    Battler(kTank, 1);
    Battler(kTank, 1);
    // Created without a team so that its offset can be set before it joins; joining must then
    // leave that offset alone.
    BattlerActor* extra = Battler(kTank);
    const glm::vec3 previous(1.5f, 0.0f, -2.5f);
    extra->SetPointOffset(previous);
    extra->SetTeam(1);
    ASSERT_EQ(champion->Teammates().size(), 3u);
    // Exact equality is intended: the value must be left untouched, not computed again.
    EXPECT_EQ(extra->OffsetChampionPosition(), previous);
}

// With two archers neither stands in the middle slot, so the one that stays has to be moved. The
// angle is compared without its sign because atan2 may give 180 or -180 for a point straight
// behind.
TEST_F(ChampionTest, LeavingTheArmyRearrangesTheRest) {
    ChampionActor* champion = Champion(kRival, 1);
    BattlerActor* a = Battler(kArcher, 1);
    BattlerActor* b = Battler(kArcher, 1);
    champion->RemoveTeammate(a);
    ASSERT_EQ(champion->Teammates().size(), 1u);
    // Alone on the back arc of five: the middle slot, straight behind.
    EXPECT_NEAR(std::abs(AngleOf(b->OffsetChampionPosition())), 180.0f, 1e-3f);
    champion->RemoveTeammate(a); // not in the army any more: nothing happens
    EXPECT_EQ(champion->Teammates().size(), 1u);
}

// ---- Team strength ----

// A battler's champion is looked up many times a frame, so the answer is kept;
// it must follow every arrival, departure and change of side.
TEST_F(ChampionTest, ATeamsChampionFollowsArrivalsDeparturesAndSideChanges) {
    using Vorad::Actors::Actor;
    ChampionActor* first = Champion(kRival, 1);
    ChampionActor* second = Champion(kOtherRival, 2);
    EXPECT_EQ(Actor::GetChampion(1), first);
    EXPECT_EQ(Actor::GetChampion(2), second);
    // A team without a champion, a negative number and one far above the teams in use all give
    // null, so callers can pass any team number.
    EXPECT_EQ(Actor::GetChampion(3), nullptr);
    EXPECT_EQ(Actor::GetChampion(-1), nullptr);
    EXPECT_EQ(Actor::GetChampion(1000), nullptr);

    // Two of one team: the earlier arrival leads until it leaves the side.
    second->SetTeam(1);
    EXPECT_EQ(Actor::GetChampion(1), first);
    EXPECT_EQ(Actor::GetChampion(2), nullptr);
    // A change of side has to update both teams: the old one passes to the remaining champion and
    // the new one gains this champion.
    first->SetTeam(3);
    EXPECT_EQ(Actor::GetChampion(1), second);
    EXPECT_EQ(Actor::GetChampion(3), first);

    // Destroyed at once and not at the end of a frame, because the next line expects the lookup to
    // have forgotten it already.
    Platform::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Actor::GetChampion(1), nullptr);
    ChampionActor* third = Champion(kOtherRival, 1);
    EXPECT_EQ(Actor::GetChampion(1), third);
    // A battler of the team finds the same one.
    EXPECT_EQ(Battler(kSwordsman, 1)->GetChampion(), third);
}

TEST_F(ChampionTest, TeamHealthCountsFallenTeammatesInTheDivisor) {
    ChampionActor* champion = Champion(kRival, 1);
    BattlerActor* hurt = Battler(kSwordsman, 1);
    BattlerActor* fallen = Battler(kSwordsman, 1);
    Battler(kSwordsman, 1);
    hurt->SetNormalizeHealth(0.5f);
    champion->SetNormalizeHealth(0.5f);
    fallen->Die(0);
    // A battler that falls leaves the army; one still listed while dead counts as 0.
    champion->AddTeammate(fallen);
    ASSERT_EQ(champion->Teammates().size(), 3u);
    // The champion and three teammates make four: (0.5 + 0.5 + 0 + 1) / 4 = 0.5. Leaving the dead
    // one out of the divisor would give about 0.67.
    EXPECT_NEAR(champion->GetTeamHealth(), (0.5f + 0.5f + 0.0f + 1.0f) / 4.0f, 1e-5f);
}

TEST_F(ChampionTest, TeamDamageSumsTheLivingArmy) {
    ChampionActor* champion = Champion(kRival, 1);
    const float own = champion->Damage();
    BattlerActor* a = Battler(kTank, 1);
    BattlerActor* b = Battler(kArcher, 1);
    // The sum is cut to an integer once, at the end. Cutting each share first could lose more: 1.5
    // + 1.5 is 3, but 1 + 1 is 2.
    EXPECT_EQ(champion->TeamDamage(), static_cast<int>(own + a->Damage() + b->Damage()));
    b->Die(0);
    EXPECT_EQ(champion->TeamDamage(), static_cast<int>(own + a->Damage()));
}

// ---- Perks ----

class ChampionPerkTest : public ChampionTest {
protected:
    // Makes one set per perk, so an ID listed twice counts as two separate picks. An empty list
    // gives a configuration without sets, which drops all perks.
    static Vorad::Configuration::PlayerConfiguration Picks(const std::vector<int>& perkIDs) {
        Vorad::Configuration::PlayerConfiguration configuration;
        for (int id : perkIDs) {
            Vorad::Configuration::PlayerConfigurationSet set;
            set.AddPerk(id);
            set.SelectPerk(id);
            configuration.AddSet(set);
        }
        return configuration;
    }
    // Returns 0 when the bank has too few perks. The tests assert an ID above 0, so a short bank
    // stops them with a clear failure.
    static int PerkID(size_t index) {
        const auto& items = Vorad::Configuration::PerkBank::Instance()->Items();
        return index < items.size() ? items[index]->ID() : 0;
    }
};

TEST_F(ChampionPerkTest, PerkPickedTwiceGivesTwoBuffsAndDroppingOneStopsOne) {
    ChampionActor* champion = Champion(kRival, 1);
    const int perk = PerkID(0);
    ASSERT_GT(perk, 0);
    champion->ApplyConfiguration(Picks({perk, perk}));
    ASSERT_EQ(champion->ActivePerks().size(), 2u);
    // Both buffs are copied out of the list because the second configuration shortens it, and the
    // dropped one must still be asked whether it stopped.
    const auto first = champion->ActivePerks()[0].buff;
    const auto second = champion->ActivePerks()[1].buff;
    ASSERT_NE(first, second);
    EXPECT_EQ(champion->ActiveBuffs().size(), 2u);

    champion->ApplyConfiguration(Picks({perk}));
    ASSERT_EQ(champion->ActivePerks().size(), 1u);
    // The two flags add up as integers, so exactly one buff must have stopped. Which of the two
    // goes is left open.
    EXPECT_EQ(first->IsStopped() + second->IsStopped(), 1);
    EXPECT_FALSE(champion->ActivePerks()[0].buff->IsStopped());
    EXPECT_EQ(champion->ActiveBuffs().size(), 1u);
}

TEST_F(ChampionPerkTest, ReapplyingKeepsBuffsOfPerksStillPicked) {
    ChampionActor* champion = Champion(kRival, 1);
    const int a = PerkID(0), b = PerkID(1);
    ASSERT_GT(b, 0);
    champion->ApplyConfiguration(Picks({a}));
    const auto kept = champion->ActivePerks()[0].buff;
    champion->ApplyConfiguration(Picks({a, b}));
    ASSERT_EQ(champion->ActivePerks().size(), 2u);
    // The same buff object must remain, not an equal new one; otherwise reapplying a configuration
    // would restart the effects of perks that were kept.
    EXPECT_EQ(champion->ActivePerks()[0].buff, kept);
    EXPECT_FALSE(kept->IsStopped());

    champion->ApplyConfiguration(Picks({}));
    EXPECT_TRUE(champion->ActivePerks().empty());
    EXPECT_TRUE(kept->IsStopped());
    EXPECT_TRUE(champion->ActiveBuffs().empty());
}

// ---- Death ----

TEST_F(ChampionTest, ArmyDefectsToALivingKillerAndTakesItsColours) {
    ChampionActor* victim = Champion(kRival, 1);
    ChampionActor* killer = Champion(kOtherRival, 2, glm::vec3(40, 0, 0));
    BattlerActor* a = Battler(kTank, 1);
    BattlerActor* b = Battler(kArcher, 1);
    // Read before the champion falls, to show that changing sides leaves the battler's own values
    // as they were.
    const float health = a->MaxHealth(), damage = a->Damage();

    // The argument is the killer's team. Team 2 has a living champion, so the army goes over to it
    // instead of dying.
    victim->Die(2);
    EXPECT_TRUE(victim->Teammates().empty());
    ASSERT_EQ(killer->Teammates().size(), 2u);
    EXPECT_EQ(a->TeamID(), 2);
    EXPECT_EQ(b->TeamID(), 2);
    EXPECT_FALSE(a->IsDead());
    EXPECT_FLOAT_EQ(a->MaxHealth(), health);
    EXPECT_FLOAT_EQ(a->Damage(), damage);

    const auto team2 = Vorad::Global::GameParameters()->TeamMaterial(2);
    std::vector<Platform::Renderer*> renderers;
    a->gameObject()->GetComponentsInChildren(renderers, true);
    // One renderer with the material of team 2 is enough, since other parts of the model may use
    // materials that do not depend on the team.
    bool tinted = false;
    for (auto* r : renderers)
        for (const auto& m : r->SharedMaterials()) tinted = tinted || m == team2;
    EXPECT_TRUE(tinted);
}

TEST_F(ChampionTest, ArmyDiesWhenNoLivingChampionKilled) {
    struct Case {
        const char* name;
        int killer;
        bool killerChampionDead;
    };
    // Teams -1 and 0 have no champion here, while team 2 has one that is already dead. In all
    // three cases nobody can take over the army.
    const Case cases[] = {{"boss", -1, false}, {"zone", 0, false}, {"dead rival", 2, true}};
    for (const Case& c : cases) {
        ChampionActor* victim = Champion(kRival, 1);
        ChampionActor* rival = Champion(kOtherRival, 2, glm::vec3(40, 0, 0));
        if (c.killerChampionDead) rival->Die(0);
        BattlerActor* a = Battler(kTank, 1);
        BattlerActor* b = Battler(kSwordsman, 1);
        victim->Die(c.killer);
        EXPECT_TRUE(a->IsDead()) << c.name;
        EXPECT_TRUE(b->IsDead()) << c.name;
        EXPECT_TRUE(victim->Teammates().empty()) << c.name;
        // In the first two cases the rival is alive but did not make the kill, so it must gain
        // nothing.
        EXPECT_TRUE(rival->Teammates().empty()) << c.name;
        EXPECT_FALSE(victim->AttachCircle()->ActiveSelf()) << c.name;
        // The earliest champion of a team leads it, so one left over from this case would take the
        // place of the new one in the next.
        Platform::DestroyImmediate(victim->gameObject());
        Platform::DestroyImmediate(rival->gameObject());
    }
}

TEST_F(ChampionTest, ReviveWaitsGrowAndTheThirdDeathDestroys) {
    ChampionActor* champion = Champion(kRival, 1);
    // The raw pointer cannot be tested once the champion is gone, whereas this reference turns
    // false.
    Platform::Ref<ChampionActor> ref(champion);
    // 99 stands for "not announced yet". Zero would not do, because 0 is the team the final death
    // is credited to.
    int destroyedBy = 99;
    champion->Destroyed.Subscribe([&](int team) { destroyedBy = team; });

    champion->Die(0);
    EXPECT_EQ(champion->DeathCount(), 1);
    ASSERT_NE(champion->ReviveTimer(), nullptr);
    // Switched off 2.5 s after falling, back after 5 s.
    EXPECT_NEAR(SecondsUntil([&] { return !champion->gameObject()->ActiveSelf(); }), 2.5f, 2 * Step());
    EXPECT_TRUE(champion->IsDead());
    // Counted from the moment the object was switched off, so 2.5 + 2.5 gives the full 5 s. The
    // countdown therefore has to go on while the champion is inactive.
    EXPECT_NEAR(SecondsUntil([&] { return !champion->IsDead(); }), 2.5f, 2 * Step());
    EXPECT_TRUE(champion->gameObject()->ActiveSelf());
    EXPECT_TRUE(champion->AttachCircle()->ActiveSelf());
    EXPECT_EQ(champion->ReviveTimer(), nullptr);
    EXPECT_FLOAT_EQ(champion->CurrentHealth(), champion->MaxHealth());
    // The fresh escort of three or four, of the champion's team.
    const size_t escort = champion->Teammates().size();
    EXPECT_TRUE(escort == 3 || escort == 4) << escort;
    for (const auto& b : champion->Teammates()) EXPECT_EQ(b->TeamID(), 1);

    champion->Die(0);
    // Counted from the death itself, and twice the first wait: 2 x 5 s = 10 s.
    EXPECT_NEAR(SecondsUntil([&] { return !champion->IsDead(); }), 10.0f, 2 * Step());

    champion->Die(0);
    EXPECT_EQ(champion->DeathCount(), 3);
    // The third death exceeds the two revivals allowed, so no countdown starts. What follows after
    // 2.5 s is the announcement that the champion is destroyed.
    EXPECT_EQ(champion->ReviveTimer(), nullptr);
    EXPECT_NEAR(SecondsUntil([&] { return destroyedBy != 99; }), 2.5f, 2 * Step());
    EXPECT_EQ(destroyedBy, 0);
    // The announcement comes before the object is gone, so one more frame is run before the
    // reference is checked.
    world.Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(ChampionTest, CountdownEndingAfterTheRoundLeavesTheChampionDead) {
    ChampionActor* champion = Champion(kRival, 1);
    champion->Die(0);
    // The round ends after the countdown has begun, so the check has to be made when the countdown
    // runs out and not only at death.
    level->isLevelStarted = false;
    // Eight seconds is well past the 5 s wait, so a revival would have happened by now.
    world.Frames(static_cast<int>(8.0f / Step()));
    EXPECT_TRUE(champion->IsDead());
    EXPECT_FALSE(champion->gameObject()->ActiveSelf());
}

TEST_F(ChampionTest, CountdownWithoutARoundLeavesTheChampionDead) {
    // Removes the controller altogether, so the end of the countdown has to cope with a null
    // controller and not just a round that is over.
    Platform::DestroyImmediate(level->gameObject());
    ASSERT_EQ(Vorad::Global::LevelController(), nullptr);
    ChampionActor* champion = Champion(kRival, 1);
    champion->Die(0);
    world.Frames(static_cast<int>(8.0f / Step()));
    EXPECT_TRUE(champion->IsDead());
}

// ---- Skills ----

// Records what its owner does with it.
struct SkillLog {
    std::vector<std::string> calls;
    Vorad::Actors::ChampionActor* owner = nullptr;
};

// Writes its calls to a log held by the test, because the champion makes the skill itself and the
// test never gets hold of the object.
class RecordingSkill : public Vorad::Skills::Skill {
public:
    explicit RecordingSkill(SkillLog* log) : log(log) {}
    void Init(ChampionActor* champion) override {
        // The base class has to store the champion first, since the next line reads the owner back
        // through PlayerActor().
        Skill::Init(champion);
        log->owner = PlayerActor();
        log->calls.push_back("Init");
    }
    void Start() override { log->calls.push_back("Start"); }
    void Stop() override { log->calls.push_back("Stop"); }
    SkillLog* log;
};

class RecordingSkillParameters : public Vorad::Skills::SkillParameters {
public:
    // Each call makes a new skill, but all of them share one log, so a skill made a second time
    // would show up as another "Init".
    std::shared_ptr<Vorad::Skills::Skill> GetSkill() const override { return std::make_shared<RecordingSkill>(log); }
    SkillLog* log = nullptr;
};

TEST_F(ChampionTest, HeroSkillStartsOnTheFirstFrameAndStopsWhenSwitchedOff) {
    SkillLog log;
    auto parameters = std::make_shared<RecordingSkillParameters>();
    parameters->log = &log;
    auto skill = std::make_shared<Vorad::Skills::SkillConfig>();
    skill->skillParameters = parameters;
    // Set before the champion is created. The kRival champion takes its skill from hero 1.
    Vorad::Global::HeroBank()->GetItem(1)->mainSkill = skill;

    ChampionActor* champion = Champion(kRival, 1);
    // Creating the champion must not touch the skill yet; "Init" and "Start" both belong to its
    // first frame.
    EXPECT_TRUE(log.calls.empty());
    world.Frames(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Init", "Start"}));
    EXPECT_EQ(log.owner, champion);

    // Skills are made only once: switched back on, the champion has none.
    champion->gameObject()->SetActive(false);
    champion->gameObject()->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Init", "Start", "Stop"}));
    // Takes the skill away from the hero while the log still exists, because its parameters keep a
    // pointer to that local variable.
    Vorad::Global::HeroBank()->GetItem(1)->mainSkill.reset();
}

TEST(HeroMainSkill, IsOptionalButMustMakeASkillWhenGiven) {
    // Reads a hero from JSON text and tells whether it got a main skill. The path passed at the
    // end becomes the start of the location named in errors.
    const auto read = [](const char* text) {
        Vorad::Heroes::HeroConfig hero;
        Platform::ReadContext ctx{"DataBanks/HeroBank"};
        Platform::JsonRead<Vorad::Heroes::HeroConfig>::Read(nlohmann::json::parse(text), hero, ctx, "/items/0");
        return hero.MainSkill() != nullptr;
    };
    // The closing brace is left off so that each case can append its own field before closing the
    // object.
    const char* base =
        R"({"id": 1, "isEnabled": true, "playerActorID": 1, "heroName": "A", "description": "", "rarity": 0)";
    // A missing field and an explicit null mean the same: a hero without a main skill.
    EXPECT_FALSE(read((std::string(base) + "}").c_str()));
    EXPECT_FALSE(read((std::string(base) + R"(, "mainSkill": null})").c_str()));
    // EXPECT_THROW would only check the type. The message matters here too, as it must name the
    // place in the data where the unknown kind stands.
    try {
        read((std::string(base) +
              R"(, "mainSkill": {"skillName": "Stun", "skillParameters": {"$type": "NoSuchSkill"}}})")
                 .c_str());
        ADD_FAILURE() << "an unknown skill kind was accepted";
    } catch (const Platform::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("/items/0/mainSkill/skillParameters"), std::string::npos) << e.what();
    }
    // A skill that is given without parameters is refused as well, and not read as a hero without
    // a skill.
    EXPECT_THROW(read((std::string(base) + R"(, "mainSkill": {"skillName": "Stun"}})").c_str()), Platform::AssetError);
}

// ---- Round controller spawns ----

TEST_F(ChampionTest, SpawnedBattlerJoinsTheTeamAndItsCountedDeathIsAnnounced) {
    ChampionActor* champion = Champion(kRival, 3);
    std::vector<std::pair<Vorad::Actors::Actor*, int>> announced;
    Vorad::EventBus::EnemySpawnedByScenarioDeath.Subscribe(
        [&](Vorad::Actors::Actor* actor, int killer) { announced.emplace_back(actor, killer); });

    // The champion stands at the origin, 200 units away, so it is the team argument that brings
    // the battler into its army.
    BattlerActor* joined = level->SpawnBattler(glm::vec3(200, 0, 0), 3);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->TeamID(), 3);
    EXPECT_EQ(champion->Teammates().size(), 1u);
    joined->Die(2);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].first, joined);
    // The second value is the killer's team as passed to Die, not the team of the battler that
    // fell.
    EXPECT_EQ(announced[0].second, 2);

    // Neutral battlers are not counted.
    BattlerActor* neutral = level->SpawnBattler(glm::vec3(-200, 0, 0));
    ASSERT_NE(neutral, nullptr);
    EXPECT_EQ(neutral->TeamID(), 0);
    neutral->Die(2);
    // Still one: the neutral battler's death added nothing to the list.
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ChampionTest, RandomSpawnNeedsAWalkableMap) {
    // The base scene has no navigation helper: nothing appears.
    EXPECT_EQ(level->SpawnBattler(), nullptr);
    level->battlerPrefabs.clear();
    // A given position needs no search for a walkable spot, so here the empty prefab list is what
    // prevents the spawn.
    EXPECT_EQ(level->SpawnBattler(glm::vec3(0.0f)), nullptr);
}

} // namespace
