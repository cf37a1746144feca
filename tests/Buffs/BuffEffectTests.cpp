/*
 * Checks that each kind of buff changes an actor's numbers by the right amount and gives back just
 * its own share when it ends. A test adds buffs to a fresh unit, reads the actor's values, stops
 * the buffs and reads again. The unit starts with 100 health, 10 damage, an attack interval of 1 s
 * and multipliers of 1, and the expected numbers follow from these. Buffs that react to events,
 * such as berserk and the shield, are driven by dealing damage and healing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuffTestActor.h"
#include "Buffs/AttackRangeBuff.h"
#include "Buffs/AttackSpeedBuff.h"
#include "Buffs/BerserkBuff.h"
#include "Buffs/DamageAbsorptionBuff.h"
#include "Buffs/DamageBuff.h"
#include "Buffs/DamageIncreaseBuff.h"
#include "Buffs/HealBuff.h"
#include "Buffs/InvulnerabilityBuff.h"
#include "Buffs/MaxHealthBuff.h"
#include "Buffs/MovementSpeedBuff.h"
#include "Buffs/ShieldBuff.h"
#include "Buffs/TransformationBuff.h"
#include "TestWorld.h"

using namespace Vorad;
using BuffTests::MakeUnit;
using BuffTests::TestActor;

namespace {

class BuffEffects : public ::testing::Test {
protected:
    BuffEffects() {
        unit = MakeUnit();
        actor = unit.actor;
        world.Frames(1);
    }
    // Builds the buff, applies it and returns a shared pointer, so the test can stop the buff or
    // inspect it after the actor has dropped it.
    template <class T, class... A>
    std::shared_ptr<T> Add(A... args) {
        auto buff = std::make_shared<T>(args...);
        actor->AddBuff(buff);
        return buff;
    }
    TestWorld world;
    BuffTests::Unit unit;
    TestActor* actor = nullptr;
};

// Coefficients add to a base of 1 and do not multiply: 1 + 0.2 + 0.3 = 1.5, where multiplying
// would give 1.56. Stopping the first leaves 1.3. The three notifications are two additions and
// one stop.
TEST_F(BuffEffects, DamageBuffsAddUpAndEachTakesBackOnlyItsOwnShare) {
    int notified = 0;
    actor->OnDamageMultiplierChanged.Subscribe([&] { ++notified; });
    auto first = Add<Buffs::DamageBuff>(0.2f);
    auto second = Add<Buffs::DamageBuff>(0.3f);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(actor->Damage(), 15.0f);
    first->Stop();
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.3f);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(actor->ActiveBuffs().size(), 1u);
    EXPECT_EQ(actor->ActiveBuffs()[0], second);
}

TEST_F(BuffEffects, AStoppedBuffIsUndoneOnceHoweverOftenItIsStopped) {
    int ended = 0;
    auto keep = Add<Buffs::DamageBuff>(0.2f);
    // The second buff stays on, so an undo that ran twice would show as 1.1 instead of 1.3.
    auto other = Add<Buffs::DamageBuff>(0.3f);
    keep->Ended.Subscribe([&] { ++ended; });
    keep->Stop();
    keep->Stop();
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(keep->IsStopped());
    // The base stop on its own is guarded too.
    auto plain = Add<Buffs::HealBuff>();
    int plainEnded = 0;
    plain->Ended.Subscribe([&] { ++plainEnded; });
    plain->Stop();
    plain->Stop();
    EXPECT_EQ(plainEnded, 1);
    EXPECT_EQ(actor->ActiveBuffs().size(), 1u);
}

// Every coefficient kind, applied three times and ended in every order, comes
// back to where it started, and each step leaves the sum of what is still on.
struct StackCase {
    const char* name;
    // Makes a buff of this kind with the given coefficient.
    std::function<std::shared_ptr<Buffs::Buff>(float)> make;
    // Reads from the actor the value that this kind changes.
    std::function<float(const TestActor&)> read;
    float base;
    // -1 for a kind whose coefficient lowers the value read: damage taken at 0.1 brings the armor
    // multiplier from 1 to 0.9.
    float sign;
};

TEST_F(BuffEffects, CoefficientKindsStackAndEndInAnyOrder) {
    // Attack speed is read as 1 / Interval() because its coefficient adds to the rate, not to the
    // time: 0.25 makes the rate 1.25 and the interval 0.8.
    const std::vector<StackCase> cases = {
        {"damage", [](float c) { return std::make_shared<Buffs::DamageBuff>(c); },
         [](const TestActor& a) { return a.DamageMultiplier(); }, 1, 1},
        {"armor", [](float c) { return std::make_shared<Buffs::DamageAbsorptionBuff>(c); },
         [](const TestActor& a) { return a.ArmorMultiplier(); }, 1, 1},
        {"damage taken", [](float c) { return std::make_shared<Buffs::DamageIncreaseBuff>(c); },
         [](const TestActor& a) { return a.ArmorMultiplier(); }, 1, -1},
        {"attack speed", [](float c) { return std::make_shared<Buffs::AttackSpeedBuff>(c); },
         [](const TestActor& a) { return 1.0f / a.Interval(); }, 1, 1},
        {"attack range", [](float c) { return std::make_shared<Buffs::AttackRangeBuff>(c); },
         [](const TestActor& a) { return a.AttackRangeMultiplierValue(); }, 1, 1},
        {"movement speed", [](float c) { return std::make_shared<Buffs::MovementSpeedBuff>(c); },
         [](const TestActor& a) { return a.MovementSpeedMultiplierValue(); }, 1, 1},
    };
    // They add up to 0.3, so all three together read 1.3, or 0.7 where the sign is -1. The
    // negative one shows that a weakening buff is undone the same way.
    const std::array<float, 3> coefficients = {0.1f, 0.25f, -0.05f};
    for (const auto& c : cases) {
        // Must start sorted: next_permutation() returns false after the last order, so all six are
        // visited only from the first one. The do-while form runs that first order too.
        std::array<int, 3> order = {0, 1, 2};
        do {
            SCOPED_TRACE(std::string(c.name) + " ending " + std::to_string(order[0]) + std::to_string(order[1]) +
                         std::to_string(order[2]));
            std::array<std::shared_ptr<Buffs::Buff>, 3> buffs;
            for (int i = 0; i < 3; ++i) {
                buffs[i] = c.make(coefficients[i]);
                actor->AddBuff(buffs[i]);
            }
            float expected = c.base + c.sign * (coefficients[0] + coefficients[1] + coefficients[2]);
            EXPECT_NEAR(c.read(*actor), expected, 1e-5f);
            for (int i : order) {
                buffs[i]->Stop();
                expected -= c.sign * coefficients[i];
                EXPECT_NEAR(c.read(*actor), expected, 1e-5f);
            }
            // The same actor serves all kinds and orders, so anything left over here would spoil
            // the passes that follow.
            EXPECT_NEAR(c.read(*actor), c.base, 1e-5f);
            EXPECT_TRUE(actor->ActiveBuffs().empty());
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// The rate falls to 1 - 0.5 = 0.5, so the interval becomes 1 / 0.5 = 2 s. AttackSpeedValue() reads
// 2 as well: it is a time and grows as attacks slow down.
TEST_F(BuffEffects, ASlowingAttackSpeedBuffStretchesTheIntervalUntilItEnds) {
    ASSERT_FLOAT_EQ(actor->Interval(), 1.0f);
    auto slow = Add<Buffs::AttackSpeedBuff>(-0.5f);
    EXPECT_FLOAT_EQ(actor->Interval(), 2.0f);
    EXPECT_FLOAT_EQ(actor->AttackSpeedValue(), 2.0f);
    slow->Stop();
    EXPECT_FLOAT_EQ(actor->Interval(), 1.0f);
}

// Full health stays full at 150. After 75 damage the actor is at half, and the end of the buff
// keeps that half: 50 of 100, not 75 of 100.
TEST_F(BuffEffects, MaxHealthKeepsTheHealthFractionBothWays) {
    auto more = Add<Buffs::MaxHealthBuff>(0.5f);
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), 150.0f);
    EXPECT_FLOAT_EQ(actor->MaxHealth(), 150.0f);
    actor->DealDamage(75, 2, false);
    ASSERT_FLOAT_EQ(actor->CurrentHealth(), 75.0f);
    more->Stop();
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), 50.0f);
    EXPECT_FLOAT_EQ(actor->MaxHealth(), 100.0f);
}

// Armor 1 + 1 = 2 halves the first 20 points to 10. The second buff takes the armor back to 1, so
// the next 20 count in full and 90 becomes 70.
TEST_F(BuffEffects, ArmorDividesIncomingDamageAndDamageTakenBuffsUndoIt) {
    auto armor = Add<Buffs::DamageAbsorptionBuff>(1.0f);
    actor->DealDamage(20, 2, false);
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), 90.0f);
    auto weak = Add<Buffs::DamageIncreaseBuff>(1.0f);
    actor->DealDamage(20, 2, false);
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), 70.0f);
    armor->Stop();
    weak->Stop();
    EXPECT_FLOAT_EQ(actor->ArmorValue(), 1.0f);
}

TEST_F(BuffEffects, InvulnerabilityBlocksDamageOnlyWhileItLasts) {
    auto shield = Add<Buffs::InvulnerabilityBuff>();
    actor->DealDamage(30, 2, false);
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), 100.0f);
    shield->Stop();
    actor->DealDamage(30, 2, false);
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), 70.0f);
}

TEST_F(BuffEffects, TransformationGrowsTheBodyOnEveryAxisAndShrinksItBack) {
    world.Frames(60); // the spawn grow-in is over
    auto* body = actor->BodyPivot();
    ASSERT_NE(body, nullptr);
    // Measured once the grow-in is over, or the growth itself would be mixed into the comparison.
    // The buff adds 0.5 to each axis instead of scaling by it.
    const glm::vec3 before = body->LocalScale();
    auto bigger = Add<Buffs::TransformationBuff>(0.5f);
    EXPECT_EQ(body->LocalScale(), before + glm::vec3(0.5f));
    bigger->Stop();
    EXPECT_EQ(body->LocalScale(), before);
}

// The bonus is the coefficient times the missing share of health: 50 of 100 missing gives 1.5, 75
// missing gives 1.75. Each change replaces the last bonus; piling up would give 1 + 0.5 + 0.75 =
// 2.25.
TEST_F(BuffEffects, BerserkBonusFollowsMissingHealthWithoutPilingUp) {
    auto berserk = Add<Buffs::BerserkBuff>(1.0f);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f) << "no bonus at full health";
    actor->DealDamage(50, 2, false);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.5f);
    actor->DealDamage(25, 2, false);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.75f);
    EXPECT_EQ(actor->ActiveBuffs().size(), 2u) << "the berserk buff and one inner damage buff";
    actor->Heal(100);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
    // At full health the inner damage buff is gone, not kept with a bonus of zero.
    EXPECT_EQ(actor->ActiveBuffs().size(), 1u);
    actor->DealDamage(75, 2, false);
    // Stopped while a bonus of 0.75 is on, so the inner buff has to end together with the outer
    // one.
    berserk->Stop();
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
    EXPECT_TRUE(actor->ActiveBuffs().empty());
    actor->DealDamage(10, 2, false);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f) << "a stopped berserk no longer listens";
}

// The bonus is worked out when the buff is applied, without waiting for the next change in health.
TEST_F(BuffEffects, BerserkAddedAtLowHealthStartsWithItsBonus) {
    actor->DealDamage(75, 2, false);
    Add<Buffs::BerserkBuff>(1.0f);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.75f);
}

TEST_F(BuffEffects, ShieldEndsOnItsLastHitWhichItStillSoftens) {
    struct Case {
        int hits;
        float healthAfterFourHits; // hits of 10: halved while the shield holds
    };
    // A shield for one hit takes 5 + 10 + 10 + 10 = 35 and leaves 65; one for three takes 5 + 5 +
    // 5 + 10 = 25 and leaves 75. Each case uses a new unit, so both start from 100.
    for (Case c : {Case{1, 65}, Case{3, 75}}) {
        SCOPED_TRACE(c.hits);
        auto u = MakeUnit();
        auto shield = std::make_shared<Buffs::ShieldBuff>(c.hits);
        u.actor->AddBuff(shield);
        EXPECT_FLOAT_EQ(u.actor->ArmorValue(), 2.0f);
        for (int i = 1; i <= 4; ++i) {
            u.actor->DealDamage(10, 2, false);
            EXPECT_EQ(shield->IsStopped(), i >= c.hits) << "after hit " << i;
        }
        // Hits that land after the shield has ended are not counted, although four are dealt in
        // both cases.
        EXPECT_EQ(shield->counter, c.hits);
        EXPECT_FLOAT_EQ(u.actor->CurrentHealth(), c.healthAfterFourHits);
        EXPECT_FLOAT_EQ(u.actor->ArmorValue(), 1.0f);
        EXPECT_TRUE(u.actor->ActiveBuffs().empty());
    }
}

// No pointer is kept here, so the buff may lose its last owner while it is still handling the hit
// that ends it. That hit is still halved: 100 - 10 / 2 = 95.
TEST_F(BuffEffects, AShieldHeldOnlyByTheActorMayEndInsideTheHitThatEndsIt) {
    actor->AddBuff(std::make_shared<Buffs::ShieldBuff>(1));
    actor->DealDamage(10, 2, false);
    EXPECT_TRUE(actor->ActiveBuffs().empty());
    EXPECT_FLOAT_EQ(actor->CurrentHealth(), 95.0f);
}

} // namespace

namespace {

// Adding a running buff again changes nothing: the multiplier stays at 1.5 instead of 2. A buff
// that has been stopped cannot be applied, whether it ran before or was stopped before it was
// first added.
TEST_F(BuffEffects, ABuffIsAppliedOnceEvenWhenAddedAgain) {
    auto buff = std::make_shared<Buffs::DamageBuff>(0.5f);
    actor->AddBuff(buff);
    actor->AddBuff(buff);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.5f);
    EXPECT_EQ(actor->ActiveBuffs().size(), 1u);
    buff->Stop();
    actor->AddBuff(buff);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f) << "an ended buff stays ended";
    auto early = std::make_shared<Buffs::DamageBuff>(0.5f);
    early->Stop();
    actor->AddBuff(early);
    EXPECT_FLOAT_EQ(actor->DamageMultiplier(), 1.0f);
    EXPECT_TRUE(actor->ActiveBuffs().empty());
}

} // namespace
