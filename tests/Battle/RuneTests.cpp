/*
 * Checks rune pickups and the effects they start, from collection to expiry. RuneWorld puts a
 * shipped rune prefab on the field, lets frames run until a champion touches it, and records
 * through the Collected callback which effect and kind were handed on. Evasion and RuneVisual skip
 * the pickup: they build an effect directly and call Init with an actor. Time moves only when a
 * test advances its world, so each wait is chosen to fall just before or after a known moment. The
 * last test reads only the parameter texts and the rune bank.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Actors/CombatTestWorld.h"
#include "Buffs/DamageBuff.h"
#include "Buffs/MovementSpeedBuff.h"
#include "GameController.h"
#include "Global.h"
#include "LobbyQueue.h"
#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/SceneManager.h"
#include "Platform/Template.h"
#include "Runes/DamageRune.h"
#include "Runes/DamageRuneParameters.h"
#include "Runes/EvasionRune.h"
#include "Runes/HealRune.h"
#include "Runes/HealRuneParameters.h"
#include "Runes/MovementSpeedPerkParameters.h"
#include "Runes/Rune.h"
#include "Runes/RuneBank.h"
#include "Runes/RuneConfig.h"
#include "Runes/RuneObject.h"
#include "Timer.h"
#include "VFX.h"
#include "VFXManager.h"

using namespace Vorad;
using CombatTests::CombatTestWorld;

namespace {

// Shipped rune kinds.
constexpr int kDamage = 1;
constexpr int kHeal = 3;
constexpr int kSpeed = 4;

// Returns null for an id the bank does not hold. HasBuffOf uses the result unchecked, so it may be
// called only with shipped ids.
std::shared_ptr<const Runes::RuneConfig> Kind(int id) {
    for (const auto& item : Global::RuneBank()->Items())
        if (item->ID() == id) return item;
    return nullptr;
}

// Whether the actor carries the buff of that timed rune kind (battlers have
// movement buffs of their own, so the coefficient tells them apart).
bool HasBuffOf(int kind, const Actors::Actor* actor) {
    // At most one of the two casts succeeds for a damage or speed kind, and the null one switches
    // its branch off in the loop. A heal matches neither, so the answer for it is false.
    const auto* timed = dynamic_cast<const Runes::DamageRuneParameters*>(Kind(kind)->GetRuneParameters());
    const auto* speed = dynamic_cast<const Runes::MovementSpeedPerkParameters*>(Kind(kind)->GetRuneParameters());
    for (const auto& buff : actor->ActiveBuffs()) {
        // The coefficients are compared exactly, which holds as long as a buff carries its
        // config's value unchanged.
        if (auto* damage = dynamic_cast<const Buffs::DamageBuff*>(buff.get()); damage && timed)
            if (damage->damageCoefficient == timed->coefficient) return true;
        if (auto* faster = dynamic_cast<const Buffs::MovementSpeedBuff*>(buff.get()); faster && speed)
            if (faster->movementSpeedCoefficient == speed->coefficient) return true;
    }
    return false;
}

// A player's champion with ten living battlers and one dead one, a rival with
// its own two, and a free battler; the rune appears at the champion's feet.
class RuneWorld : public ::testing::Test {
protected:
    // The ten living battlers stand on a circle of radius 5, a tenth of a turn apart, and the
    // rival's group is about 60 units away, so a rune near the origin is within reach of the
    // player's champion only. A short run lets the units settle before one of them dies.
    RuneWorld() {
        champion = w.SpawnChampion({0, 0, 0}, 1, true);
        for (int i = 0; i < 10; ++i) {
            const float angle = 0.6283f * static_cast<float>(i);
            army.push_back(w.SpawnBattler("Swordsman", {5 * std::cos(angle), 0, 5 * std::sin(angle)}, 1));
        }
        fallen = w.SpawnBattler("Archer", {-8, 0, 0}, 1);
        rival = w.SpawnChampion({60, 0, 0}, 2);
        // The order matters: others[1] is the rival's own swordsman, which a later test expects to
        // share the rival's rune. The last entry is spawned without a team.
        others = {rival, w.SpawnBattler("Swordsman", {63, 0, 0}, 2), w.SpawnBattler("Archer", {57, 0, 3}, 2),
                  w.SpawnBattler("Tank", {0, 0, 60})};
        w.Seconds(0.1f);
        fallen->Die(2);
    }

    // Creates the pickup from its kind's own prefab and gives it its config. No frame runs between
    // the creation and the setting of Collected, so even a rune placed at a champion's feet cannot
    // be taken before the fixture listens. Returns null, with a recorded failure, if the kind or
    // the prefab is missing.
    Runes::RuneObject* SpawnRune(int kind, const glm::vec3& at) {
        const std::shared_ptr<const Runes::RuneConfig> config = Kind(kind);
        EXPECT_NE(config, nullptr) << kind;
        if (!config) return nullptr;
        Platform::GameObject* object = Platform::Instantiate(config->Prefab().path, at, glm::quat(1, 0, 0, 0));
        auto* rune = object ? object->GetComponent<Runes::RuneObject>() : nullptr;
        EXPECT_NE(rune, nullptr) << config->Prefab().path;
        if (!rune) return nullptr;
        rune->Init(config);
        rune->Collected = [this](const std::shared_ptr<Runes::Rune>& effect, const Runes::RuneConfig* kindOf) {
            ++collected;
            taken = effect;
            takenKind = kindOf;
        };
        return rune;
    }

    // Those who should receive an effect: the ten living battlers and the champion. The fallen
    // archer is left out on purpose and checked separately.
    std::vector<Actors::Actor*> Team() const {
        std::vector<Actors::Actor*> team(army.begin(), army.end());
        team.push_back(champion);
        return team;
    }

    CombatTestWorld w;
    Actors::ChampionActor* champion = nullptr;
    std::vector<Actors::BattlerActor*> army;
    // Its body stays a while, so it is still there to be passed over.
    Platform::Ref<Actors::BattlerActor> fallen;
    Actors::ChampionActor* rival = nullptr;
    std::vector<Actors::Actor*> others;
    int collected = 0;
    std::shared_ptr<Runes::Rune> taken;
    // Points at a config owned by the rune bank, so it stays usable after the pickup is destroyed.
    const Runes::RuneConfig* takenKind = nullptr;
};

// The parameter is a rune kind id.
class TimedRuneOnAnArmy : public RuneWorld, public ::testing::WithParamInterface<int> {};

TEST_P(TimedRuneOnAnArmy, ElevenEffectsStartTogetherAndAllEndWithTheirTime) {
    const int kind = GetParam();
    // Half a unit from the champion, so it is collected within the first frames. The reference
    // lets the test see the pickup being destroyed.
    Platform::Ref<Runes::RuneObject> pickup(SpawnRune(kind, {0.5f, 0, 0}));
    ASSERT_TRUE(pickup);
    w.Seconds(0.1f);

    ASSERT_EQ(collected, 1);
    EXPECT_FALSE(pickup) << "the pickup goes once taken";
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Actor(), champion) << "the collector's own effect is the one handed on";
    EXPECT_EQ(takenKind, Kind(kind).get());
    ASSERT_NE(taken->Timer(), nullptr);

    for (Actors::Actor* member : Team()) EXPECT_TRUE(HasBuffOf(kind, member));
    ASSERT_TRUE(fallen);
    EXPECT_FALSE(HasBuffOf(kind, fallen.Get())) << "the dead take nothing";
    for (Actors::Actor* other : others) EXPECT_FALSE(HasBuffOf(kind, other));
    if (kind == kDamage) {
        EXPECT_GT(champion->DamageMultiplier(), 1.0f);
    }

    int ended = 0;
    // Only the collector's effect is listened to, so one end is expected although eleven effects
    // run out together.
    taken->Ended.Subscribe([&ended] { ++ended; });
    // The remaining time is read after the pickup, and part of it may have passed by then. Waiting
    // that long plus 0.1 s goes just beyond the end, whatever duration the shipped data gives.
    const float duration = taken->Timer()->RemainingTime();
    // A weak pointer watches the effect without prolonging it. With the fixture's own share
    // dropped, it expires only if nothing else holds on to an ended effect.
    std::weak_ptr<Runes::Rune> weak = taken;
    taken.reset(); // the running effects keep themselves
    w.Seconds(duration + 0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(weak.expired()) << "an ended effect is let go";
    for (Actors::Actor* member : Team()) EXPECT_FALSE(HasBuffOf(kind, member));
    EXPECT_FLOAT_EQ(champion->DamageMultiplier(), 1.0f);
}

// Only the two timed kinds fit this test, since a heal has no timer to wait for. The lambda turns
// the id into a readable suffix for the test's name.
INSTANTIATE_TEST_SUITE_P(Runes, TimedRuneOnAnArmy, ::testing::Values(kDamage, kSpeed),
                         [](const auto& tp) { return std::string(tp.param == kDamage ? "Damage" : "MovementSpeed"); });

TEST_F(RuneWorld, AHealReachesTheWholeTeamAtOnceAndHasNoTime) {
    const auto* heal = dynamic_cast<const Runes::HealRuneParameters*>(Kind(kHeal)->GetRuneParameters());
    ASSERT_NE(heal, nullptr);
    // Keeps the expected share below full health. A larger coefficient would be cut off at 1 and
    // the sum on the next line would be wrong.
    ASSERT_LT(heal->coefficient, 0.8f);
    // With a coefficient of 0.3, for example, members at 0.2 end at 0.5.
    const float healed = 0.2f + heal->coefficient;
    for (Actors::Actor* member : Team()) member->SetNormalizeHealth(0.2f);
    // Overrides the 0.2 just set for this one battler. From 0.9, a heal of more than 0.1 would
    // overshoot, which shows the limit at full health.
    army[0]->SetNormalizeHealth(0.9f);
    SpawnRune(kHeal, {0.5f, 0, 0});
    w.Seconds(0.1f);
    ASSERT_EQ(collected, 1);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Timer(), nullptr);
    EXPECT_NEAR(champion->NormalizeHealth(), healed, 1e-4f);
    EXPECT_NEAR(army[5]->NormalizeHealth(), healed, 1e-4f);
    EXPECT_FLOAT_EQ(army[0]->NormalizeHealth(), 1.0f) << "a heal stops at full health";
}

TEST_F(RuneWorld, OnlyAChampionTakesARune) {
    // Twenty units from the player's champion, so that nobody but the units placed here can reach
    // it.
    Platform::Ref<Runes::RuneObject> pickup(SpawnRune(kDamage, {0, 0, 20}));
    // Stands closer to the rune than the rival will, 0.3 against 0.4, and waits longer, 0.3 s
    // against 0.1 s. If the rune stays, distance or time cannot be the reason.
    Actors::BattlerActor* passer = w.SpawnBattler("Archer", {0.3f, 0, 20}, 1);
    ASSERT_NE(passer, nullptr);
    w.Seconds(0.3f);
    EXPECT_TRUE(pickup);
    EXPECT_EQ(collected, 0);
    EXPECT_FALSE(HasBuffOf(kDamage, passer));

    CombatTestWorld::Place(rival, {0.4f, 0, 20});
    w.Seconds(0.1f);
    EXPECT_FALSE(pickup);
    ASSERT_EQ(collected, 1);
    EXPECT_EQ(taken->Actor(), rival);
    EXPECT_TRUE(HasBuffOf(kDamage, rival));
    // This battler is still some 60 units from the pickup: the effect goes by team, not by
    // nearness to the rune.
    EXPECT_TRUE(HasBuffOf(kDamage, others[1]));
    EXPECT_FALSE(HasBuffOf(kDamage, champion));
}

// The effect alone, on a rival archer (armor 1, so what is taken is what is lost).
class Evasion : public ::testing::Test {
protected:
    Evasion() {
        archer = w.SpawnBattler("Archer", {0, 0, 0}, 2);
        w.Seconds(0.1f);
    }
    // Starts an effect that lends up to 0.4 of maximum health for kDuration. The caller keeps the
    // pointer so that it can still ask about the effect after it has stopped.
    std::shared_ptr<Runes::Rune> Lend(Actors::Actor* actor) {
        auto rune = std::make_shared<Runes::EvasionRune>(0.4f, kDuration, VFX());
        rune->Init(actor);
        return rune;
    }
    static constexpr float kDuration = 1.0f;
    CombatTestWorld w;
    Actors::BattlerActor* archer = nullptr;
};

// The effect adds health at the start and removes the same amount at the end as a hit. The loan is
// the smaller of its share and what is missing, and repaying it cannot kill.
TEST_F(Evasion, LendsWhatIsMissingUpToItsShareAndTakesItBackAtTheEnd) {
    ASSERT_NE(archer, nullptr);
    ASSERT_FLOAT_EQ(archer->ArmorValue(), 1.0f);
    const float max = archer->MaxHealth();
    struct Case {
        const char* name;
        float before; // health share when taken
        float lent;   // share lent
        float during; // share set while it runs; < 0 keeps it
        float after;  // health when it ended
        bool hit;     // whether the end is a hit
    };
    // The expected health is in points, while the other numbers are shares of the maximum. From
    // 0.8 only 0.2 is missing, so 0.2 is lent, health reaches 1.0 and falls back to 0.8. In the
    // last case 0.5 grows to 0.9 and is then set to 0.2; taking 0.4 away would go below zero, so
    // one point remains.
    const Case cases[] = {
        {"at full health nothing is lent or taken", 1.0f, 0.0f, -1, max, false},
        {"at half health the whole share", 0.5f, 0.4f, -1, 0.5f * max, true},
        {"no more than is missing", 0.8f, 0.2f, -1, 0.8f * max, true},
        {"hit below the loan, one point is left", 0.5f, 0.4f, 0.2f, 1.0f, true},
    };
    // The cases share one archer. Each sets its health first and runs past the end of its effect,
    // so nothing carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        archer->SetNormalizeHealth(c.before);
        auto rune = Lend(archer);
        // Lend creates exactly this type, so the unchecked cast holds.
        auto* evasion = static_cast<Runes::EvasionRune*>(rune.get());
        EXPECT_NEAR(evasion->HealValue(), c.lent * max, 1e-3f);
        EXPECT_NEAR(archer->CurrentHealth(), (c.before + c.lent) * max, 1e-3f);
        if (c.during >= 0) archer->SetNormalizeHealth(c.during);
        int hits = 0;
        // Subscribed after the health has been set, so only the hit at the end of the effect is
        // counted.
        const auto token = archer->Damaged.Subscribe([&hits] { ++hits; });
        w.Seconds(kDuration + 0.1f);
        // The handler refers to a counter local to this pass of the loop, so it must be removed
        // before the pass ends.
        archer->Damaged.Unsubscribe(token);
        EXPECT_TRUE(rune->IsStopped());
        EXPECT_FALSE(archer->IsDead());
        EXPECT_NEAR(archer->CurrentHealth(), c.after, 1e-3f);
        EXPECT_EQ(hits, c.hit ? 1 : 0);
    }
}

// Dying cancels the repayment. The champion dies and revives within the same second of the loan,
// and if the debt survived that, the end would take 0.4 of the maximum from the restored health.
TEST_F(Evasion, ALoanDiesWithItsActorAndARevivedChampionKeepsItsHealth) {
    Actors::ChampionActor* champion = w.SpawnChampion({10, 0, 0}, 3);
    w.Seconds(0.1f);
    champion->SetNormalizeHealth(0.5f);
    auto rune = Lend(champion);
    champion->Die(2);
    champion->Revive();
    ASSERT_FALSE(champion->IsDead());
    w.Seconds(kDuration + 0.1f);
    EXPECT_TRUE(rune->IsStopped());
    EXPECT_FLOAT_EQ(champion->CurrentHealth(), champion->MaxHealth());
}

// The visual effect a rune puts on its actor, from an effect template of the
// test data (the shipped kinds carry none yet).
class RuneVisual : public ::testing::Test {
protected:
    // The order is essential: the game reaches the lobby and its queued screens are settled, then
    // the archer is spawned, and only then does the asset root move to the test data, where the
    // effect template is found.
    RuneVisual() {
        // Nothing more may load from the shipped data once the root moves.
        EXPECT_TRUE(w.world.RunUntil([] {
            auto* game = GameController::Instance();
            return game && game->IsLobby() && Platform::SceneManager::Instance()->SceneCount() > 1;
        }));
        // The lobby's own screens come from the shipped data too.
        SettleLobbyQueue(w.world);
        archer = w.SpawnBattler("Archer", {0, 0, 0}, 2);
        w.Seconds(0.1f);
        Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
    }
    // The asset root is global, so it is put back for the tests that run afterwards.
    ~RuneVisual() override { Platform::Assets::SetRoot(VORAD_SOURCE_ASSETS); }
    // Counts the visuals following any actor, not just the archer's. The test therefore first
    // makes sure that the count is zero.
    static size_t Shown() { return VFXManager::Instance()->FollowingCount(); }

    CombatTestWorld w;
    Actors::BattlerActor* archer = nullptr;
};

TEST_F(RuneVisual, ATimedRuneShowsUntilItEndsAndAHealsVisualGoesByItself) {
    ASSERT_NE(archer, nullptr);
    ASSERT_EQ(Shown(), 0u);
    // Both effects use the same template, but this one runs for 3 s while the heal has no
    // duration.
    auto timed = std::make_shared<Runes::DamageRune>(0.2f, 3.0f, VFX("Spark"));
    timed->Init(archer);
    auto heal = std::make_shared<Runes::HealRune>(0.1f, VFX("Spark"));
    heal->Init(archer);
    EXPECT_EQ(Shown(), 2u);

    // Grown and shrunk again, though the heal is still held.
    w.Seconds(1.7f);
    EXPECT_EQ(Shown(), 1u);
    // 2.8 s have passed in total, just short of the 3 s duration.
    w.Seconds(1.1f);
    EXPECT_EQ(Shown(), 1u) << "the timed one shows while it runs";
    // At 3.8 s the effect has been over for 0.8 s, which leaves time for its visual to fade.
    w.Seconds(1.0f);
    EXPECT_TRUE(timed->IsStopped());
    EXPECT_EQ(Shown(), 0u) << "and fades once it ended";
}

TEST(RuneKinds, EveryKindDescribesItsCoefficientAsAWholePercentage) {
    CombatTestWorld w;
    // Coefficients that are not exact in binary still read as their percentage.
    const std::pair<float, const char*> percentages[] = {{0.25f, "25"}, {0.3f, "30"}, {0.35f, "35"}, {0.07f, "7"}};
    // The float nearest to 0.35 is slightly below it, so its exact percentage is a little under 35
    // and plain truncation could print 34. The text has to show the rounded number.
    for (const auto& [coefficient, text] : percentages) {
        Runes::DamageRuneParameters timed;
        timed.coefficient = coefficient;
        Runes::HealRuneParameters heal;
        heal.coefficient = coefficient;
        EXPECT_EQ(timed.FormattedParameters(), std::vector<std::string>{text});
        EXPECT_EQ(heal.FormattedParameters(), std::vector<std::string>{text});
    }

    // Every shipped kind has a text with a place for its value.
    ASSERT_EQ(Global::RuneBank()->Items().size(), 4u);
    for (const auto& kind : Global::RuneBank()->Items()) {
        // The description must contain the placeholder and the parameters must supply at least one
        // value for it, or the player would read a text without its number.
        EXPECT_NE(kind->Description().find("{0}"), std::string::npos) << kind->RuneName();
        EXPECT_FALSE(kind->GetRuneParameters()->FormattedParameters().empty()) << kind->RuneName();
    }
}

} // namespace
