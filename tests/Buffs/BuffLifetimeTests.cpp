/*
 * Drives buffs through simulated frames and checks when they end, what they undo and how often
 * they report their end. A test adds a buff to a unit, advances the world by a counted number of
 * frames, then reads the unit's multipliers, health or list of active buffs. Ends come from a
 * timeout, from a direct stop or from the unit's destruction, and each must fire the end event a
 * single time. The second fixture adds an effect manager and follows a buff's visual from growth
 * to removal. Checks sit slightly before and after each expected moment, so a change of timing
 * shows up as a failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuffTestActor.h"
#include "Buffs/AttackSpeedBuff.h"
#include "Buffs/BerserkBuff.h"
#include "Buffs/DamageAbsorptionBuff.h"
#include "Buffs/DamageBuff.h"
#include "Buffs/FogZoneBuff.h"
#include "Buffs/HealBuff.h"
#include "Buffs/MaxHealthBuff.h"
#include "Buffs/NecrParalysisBuff.h"
#include "Buffs/RevengeDamageBuff.h"
#include "Buffs/ShieldBuff.h"
#include "Platform/Assets.h"
#include "Platform/Navigation/NavMeshAgent.h"
#include "Platform/Time.h"
#include "TestWorld.h"
#include "UI/HealthBar.h"
#include "UpdateSystem.h"
#include "VFX.h"
#include "VFXManager.h"

using namespace Vorad;
using BuffTests::MakeUnit;
using BuffTests::TestActor;

namespace {

// Whole frames of the headless step for a span of game time.
int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

// The unit is created in the constructor body, after the world member is built. One frame then
// passes, so test bodies start with a unit that has already lived through a frame.
class BuffLifetime : public ::testing::Test {
protected:
    BuffLifetime() {
        unit = MakeUnit();
        actor = unit.actor;
        world.Frames(1);
    }
    TestWorld world;
    BuffTests::Unit unit;
    TestActor* actor = nullptr;
};

// The first timeout would end the buff at 1.0 s. Setting it again at 0.5 s moves the end to 1.5 s,
// so the buff is still on at 1.4 s and gone at 1.6 s. The 0.5 bonus reads as a multiplier of 1 +
// 0.5 = 1.5.
TEST_F(BuffLifetime, ATimeoutEndsTheBuffAndANewTimeoutReplacesTheOld) {
    auto buff = std::make_shared<Buffs::DamageBuff>(0.5f);
    buff->SetTimeOut(1.0f);
    actor->AddBuff(buff);
    world.Frames(FramesFor(0.5f));
    buff->SetTimeOut(1.0f);
    world.Frames(FramesFor(0.9f));
    EXPECT_FALSE(buff->IsStopped()) << "the first timeout was replaced";
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.5f);
    world.Frames(FramesFor(0.2f));
    EXPECT_TRUE(buff->IsStopped());
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
    EXPECT_TRUE(actor->ActiveBuffs().empty());
}

TEST_F(BuffLifetime, ABuffStoppedEarlyIsNotStoppedAgainByItsTimeout) {
    int ended = 0;
    auto buff = std::make_shared<Buffs::DamageBuff>(0.5f);
    buff->Ended.Subscribe([&] { ++ended; });
    buff->SetTimeOut(0.5f);
    actor->AddBuff(buff);
    buff->Stop();
    // This runs to 1.0 s, well past the 0.5 s timeout that was pending when the buff was stopped.
    // A timeout that still fired would raise the count to 2.
    world.Frames(FramesFor(1.0f));
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
}

// The inner scope drops the test's own pointer, so the timeout has to work with no owner outside
// the actor. The result is read from the actor because the buff may no longer exist.
TEST_F(BuffLifetime, ATimedBuffThatOnlyTheActorHoldsEndsOnTime) {
    {
        auto buff = std::make_shared<Buffs::DamageBuff>(0.5f);
        buff->SetTimeOut(0.5f);
        actor->AddBuff(buff);
    }
    world.Frames(FramesFor(0.6f));
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
    EXPECT_TRUE(actor->ActiveBuffs().empty());
}

// The burst lasts 3 s. The hit at 2 s moves its end from 3 s to 5 s, which the checks at 4.9 s and
// 5.1 s enclose. A speed bonus of 0.25 shortens the interval to 1 / 1.25 = 0.8.
TEST_F(BuffLifetime, RevengeRestartsItsBurstOnEveryHitInsteadOfStacking) {
    actor->AddBuff(std::make_shared<Buffs::RevengeDamageBuff>(0.5f, 0.25f, 3.0f, VFX()));
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
    actor->DealDamage(1, 2, false); // t = 0
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(actor->Interval(), 0.8f);
    world.Frames(FramesFor(2.0f));
    actor->DealDamage(1, 2, false); // t = 2
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.5f) << "bursts never stack";
    // The three are the revenge buff itself and the damage and attack speed buffs of its burst. A
    // second hit that added new ones without ending the old would leave five.
    EXPECT_EQ(actor->ActiveBuffs().size(), 3u);
    world.Frames(FramesFor(2.9f)); // t = 4.9
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(actor->Interval(), 0.8f);
    world.Frames(FramesFor(0.2f)); // t = 5.1
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(actor->Interval(), 1.0f);
    EXPECT_EQ(actor->ActiveBuffs().size(), 1u);
}

TEST_F(BuffLifetime, EndingRevengeEndsItsBurstAndStopsListening) {
    auto revenge = std::make_shared<Buffs::RevengeDamageBuff>(0.5f, 0.25f, 3.0f, VFX());
    actor->AddBuff(revenge);
    actor->DealDamage(1, 2, false);
    revenge->Stop();
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(actor->Interval(), 1.0f);
    // The inner pointers must be cleared as well as the buffs stopped. The hit that follows then
    // shows that the damage listener is gone, since it would otherwise start a new burst on a unit
    // without the revenge buff.
    EXPECT_EQ(revenge->damageBuff, nullptr);
    EXPECT_EQ(revenge->attackSpeedBuff, nullptr);
    actor->DealDamage(1, 2, false);
    EXPECT_TRUE(actor->ActiveBuffs().empty());
}

// Ten damage against armor 2 takes 10 / 2 = 5 health a tick. Ticks fall at 1, 2 and 3 s, giving
// 95, 90 and 85, and none comes at the moment of entry.
TEST_F(BuffLifetime, FogHurtsOnceAnIntervalFromOneIntervalAfterEnteringThroughArmor) {
    auto u = MakeUnit(100, 2);
    auto fog = std::make_shared<Buffs::FogZoneBuff>(1.0f, 10.0f);
    u.actor->AddBuff(fog);
    world.Frames(FramesFor(0.95f));
    EXPECT_FLOAT_EQ(u.actor->CurrentHealth(), 100.0f);
    world.Frames(FramesFor(0.1f)); // 1.05 s
    EXPECT_FLOAT_EQ(u.actor->CurrentHealth(), 95.0f);
    // Switched off, the unit still stands in the fog.
    u.object->SetActive(false);
    world.Frames(FramesFor(1.0f)); // 2.05 s
    EXPECT_FLOAT_EQ(u.actor->CurrentHealth(), 90.0f);
    u.object->SetActive(true);
    world.Frames(FramesFor(1.0f)); // 3.05 s
    EXPECT_FLOAT_EQ(u.actor->CurrentHealth(), 85.0f);
    fog->Stop();
    world.Frames(FramesFor(3.0f));
    EXPECT_FLOAT_EQ(u.actor->CurrentHealth(), 85.0f);
}

// With 15 health and armor 1 the ticks leave 5 at 1 s and kill at 2 s. The death reports team 0,
// the neutral team, so no side is credited. The unit is destroyed by then, hence the checks
// through the reference and the buff.
TEST_F(BuffLifetime, FogThatKillsItsUnitEndsWithItAndCreditsNobody) {
    auto u = MakeUnit(15, 1);
    Platform::Ref<TestActor> ref(u.actor);
    std::vector<int> killers;
    u.actor->Death.Subscribe([&](int team) { killers.push_back(team); });
    auto fog = std::make_shared<Buffs::FogZoneBuff>(1.0f, 10.0f);
    u.actor->AddBuff(fog);
    world.Frames(FramesFor(2.1f));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(fog->IsStopped());
    EXPECT_EQ(killers, std::vector<int>{0});
    // Two more intervals pass so that a tick still scheduled after the death would have time to
    // run on the destroyed unit.
    world.Frames(FramesFor(2.0f));
}

TEST_F(BuffLifetime, AParalysedUnitNeitherMovesNorAttacksButKeepsItsBuffs) {
    auto* agent = unit.object->AddComponent<Platform::NavMeshAgent>();
    actor->navMeshAgent = agent;
    auto armor = std::make_shared<Buffs::DamageAbsorptionBuff>(1.0f);
    actor->AddBuff(armor);
    world.Frames(FramesFor(3.0f));
    // Without a shot here, the unchanged count during paralysis would prove nothing.
    ASSERT_GT(actor->shots, 0) << "the unit attacks when free";

    ASSERT_NE(actor->HealthBarInstance(), nullptr);
    // The reference turns false if the bar is destroyed, and the later pointer comparison catches
    // a bar that was replaced by a new one.
    Platform::Ref<UI::HealthBar> bar(actor->HealthBarInstance());

    auto paralysis = std::make_shared<Buffs::NecrParalysisBuff>();
    actor->AddBuff(paralysis);
    const int shotsBefore = actor->shots;
    world.Frames(FramesFor(3.0f));
    EXPECT_EQ(actor->shots, shotsBefore);
    EXPECT_FALSE(actor->IsEnabled());
    EXPECT_FALSE(agent->enabled());
    // Disabling the actor must not clear its buffs: the armor buff and the paralysis both remain,
    // and armor stays at 2 instead of falling back to 1.
    EXPECT_EQ(actor->ActiveBuffs().size(), 2u);
    EXPECT_FLOAT_EQ(actor->ArmorValue(), 2.0f);
    EXPECT_TRUE(bar) << "the health bar stays";
    EXPECT_EQ(actor->HealthBarInstance(), bar.Get());

    paralysis->Stop();
    EXPECT_TRUE(actor->IsEnabled());
    EXPECT_TRUE(agent->enabled());
    world.Frames(FramesFor(2.5f));
    EXPECT_GT(actor->shots, shotsBefore);
}

// The seven buffs differ in what they leave pending: a timeout, inner buffs, a damage tick, a
// disabled actor. The vector shares ownership, so they can still be inspected and stopped after
// the unit is gone. Inner buffs are not subscribed to, so the expected count is the vector's size.
TEST_F(BuffLifetime, DestroyingTheUnitEndsEveryBuffOnceAndLeavesTheirSourcesSafe) {
    int ended = 0;
    std::vector<std::shared_ptr<Buffs::Buff>> held = {
        std::make_shared<Buffs::DamageBuff>(0.2f),
        std::make_shared<Buffs::BerserkBuff>(1.0f),
        std::make_shared<Buffs::RevengeDamageBuff>(0.5f, 0.5f, 2.0f, VFX()),
        std::make_shared<Buffs::ShieldBuff>(5),
        std::make_shared<Buffs::FogZoneBuff>(0.5f, 1.0f),
        std::make_shared<Buffs::MaxHealthBuff>(0.5f),
        std::make_shared<Buffs::NecrParalysisBuff>(),
    };
    held[0]->SetTimeOut(1.0f);
    for (auto& b : held) {
        b->Ended.Subscribe([&] { ++ended; });
        actor->AddBuff(b);
    }
    actor->DealDamage(30, 2, false); // berserk and revenge make inner buffs
    Platform::Ref<TestActor> ref(actor);
    Platform::Destroy(unit.object);
    world.Frames(1);
    ASSERT_FALSE(ref);
    EXPECT_EQ(ended, static_cast<int>(held.size()));
    for (auto& b : held) {
        EXPECT_TRUE(b->IsStopped());
        b->Stop(); // a source ending its buff late finds nothing to undo
    }
    EXPECT_EQ(ended, static_cast<int>(held.size()));
    world.Frames(FramesFor(3.0f)); // past every timeout and fog tick
}

// The listener calls Stop while Stop is still running, so the buff must count as stopped before it
// raises the event, or the call would recurse.
TEST_F(BuffLifetime, ABuffStoppedFromItsOwnEndedListenerEndsOnce) {
    int ended = 0;
    auto buff = std::make_shared<Buffs::DamageBuff>(0.4f);
    actor->AddBuff(buff);
    // A raw pointer is captured because a shared one, stored in the buff's own event, would form a
    // cycle and keep the buff alive.
    Buffs::Buff* raw = buff.get();
    buff->Ended.Subscribe([&, raw] {
        ++ended;
        raw->Stop();
    });
    buff.reset(); // only the actor holds it now
    actor->ActiveBuffs().front()->Stop();
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
}

// Effects come from a test template, so this fixture runs on the test assets.
class BuffVisualization : public ::testing::Test {
protected:
    // The asset root is set before the services and the unit exist, so template names are looked
    // up in the test data. The agent's radius of 0.8 is the scale the effect is expected to reach.
    BuffVisualization() : world(false) {
        Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
        services = Platform::GameObject::Create("Services");
        services->AddComponent<UpdateSystem>();
        services->AddComponent<VFXManager>();
        unit = MakeUnit();
        agent = unit.object->AddComponent<Platform::NavMeshAgent>();
        agent->radius = 0.8f;
        unit.actor->navMeshAgent = agent;
        world.Frames(1);
    }
    // Effects are made under the effect manager's object.
    int EffectCount() const { return services->transform()->ChildCount(); }
    TestWorld world;
    Platform::GameObject* services = nullptr;
    BuffTests::Unit unit;
    Platform::NavMeshAgent* agent = nullptr;
};

TEST_F(BuffVisualization, TheEffectGrowsToTheUnitsSizeAndShrinksAwayWhenTheBuffEnds) {
    auto buff = std::make_shared<Buffs::HealBuff>();
    unit.actor->AddBuff(buff);
    buff->SetVisualization(VFX("Spark"));
    ASSERT_EQ(EffectCount(), 1);
    // The reference can be asked about the effect after it has been destroyed, where a plain
    // pointer could not.
    Platform::Ref<Platform::GameObject> effect(services->transform()->GetChild(0)->gameObject());
    world.Frames(1);
    EXPECT_LT(effect->transform()->LocalScale().x, 0.8f) << "grows in";
    world.Frames(FramesFor(0.8f));
    EXPECT_NEAR(effect->transform()->LocalScale().x, 0.8f, 1e-5f);
    unit.object->transform()->SetPosition({3, 0, 0});
    world.Frames(1);
    EXPECT_EQ(effect->transform()->Position(), glm::vec3(3, 0, 0)) << "follows the unit";

    buff->Stop();
    world.Frames(FramesFor(0.6f)); // past the back-in ease's outward swing
    ASSERT_TRUE(effect);
    EXPECT_LT(effect->transform()->LocalScale().x, 0.7f);
    // The total is now 0.9 s after the stop. The effect was still there at 0.6 s, so its removal
    // waits for the shrink to finish.
    world.Frames(FramesFor(0.3f));
    EXPECT_FALSE(effect);
}

// The 5 s timeout is far beyond the 1 s that is run, so the stopped state can only come from the
// unit's destruction. By then the shrink is over too, leaving neither a followed effect nor a
// child object.
TEST_F(BuffVisualization, AnEffectOutlivesTheUnitOnlyForItsShrink) {
    auto buff = std::make_shared<Buffs::HealBuff>();
    buff->SetTimeOut(5.0f);
    unit.actor->AddBuff(buff);
    buff->SetVisualization(VFX("Spark"));
    EXPECT_EQ(VFXManager::Instance()->FollowingCount(), 1u);
    Platform::Destroy(unit.object);
    world.Frames(FramesFor(1.0f));
    EXPECT_TRUE(buff->IsStopped());
    EXPECT_EQ(VFXManager::Instance()->FollowingCount(), 0u);
    EXPECT_EQ(EffectCount(), 0);
    buff->SetVisualization(VFX("Spark")); // after the end: nothing to show on
    EXPECT_EQ(VFXManager::Instance()->FollowingCount(), 0u);
}

} // namespace
