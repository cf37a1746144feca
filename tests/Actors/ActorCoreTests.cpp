/*
 * Drives a bare actor frame by frame and checks the base rules of damage, healing, death,
 * reviving, shot timing and enemy search. Spawn builds a unit from plain statistics, and giving it
 * a team puts those statistics into force, so they are filled in first. The tests then call the
 * actor directly or run world frames, and read the outcome from its getters, its events, the
 * shared registry and the floating texts. The last two tests repeat their searches with the actor
 * index switched on and off and require equal answers. That switch is static, so they turn it on
 * again at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Actors/Actor.h"
#include "Actors/ActorIndex.h"
#include "Actors/AnimationEventsInterceptor.h"
#include "Actors/EnemyActorConfig.h"
#include "Extensions.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "ObjectPool.h"
#include "Platform/GameObject.h"
#include "Platform/Random.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "TestWorld.h"
#include "UI/FloatingText.h"
#include "UI/UIController.h"

using Vorad::Actors::Actor;

namespace {

// A unit with fixed statistics and no navigation agent.
class CoreTestActor : public Actor {
public:
    // The actor's config points at this member, so the figures can still be changed after the
    // actor has been made.
    Vorad::Actors::EnemyActorConfig stats;
    int deathsAllowed = 1; // OnDeath answers false once this reaches 0

    float Cooldown() const { return AttackSpeed(); }
    bool ShotReady() const { return IsShotAvailable(); }
    void Resolve() { ResolveShoot(); }
    Actor* ClosestInSight() const { return GetClosestEnemyInSight(); }
    void Target(Actor* target) { SetEnemyTarget(target); }

protected:
    void Awake() override {
        config = &stats; // before the base wakes: it reads the speed
        Actor::Awake();
    }
    float CalculateInitialDamage() override { return stats.damage; }
    float CalculateInitialAttackSpeed() override { return stats.attackSpeed; }
    float CalculateInitialMaxHealth() override { return stats.health; }
    float CalculateInitialArmor() override { return stats.armor; }
    Platform::AssetPath DamageFloatingTextPrefab() const override {
        return Vorad::Global::GeneralParameters()->enemyDamageFloatingTextPrefab;
    }
    Platform::AssetPath GetHPBar() const override {
        return Vorad::Global::GeneralParameters()->enemyBattlerHealthBarPrefab;
    }
};

class ActorCore : public ::testing::Test {
protected:
    // The damage numbers are read here as a screen would show them.
    ActorCore() { Platform::UI::Canvas::SetDrawListsWanted(true); }

    // Builds a unit with a separate body child. Team 0 means that SetTeam is not called at all,
    // which leaves the unit neutral and with its health never filled.
    CoreTestActor* Spawn(int team, glm::vec3 position = {}, float health = 100, float armor = 1) {
        auto* object = Platform::GameObject::Create("Unit" + std::to_string(++count));
        object->transform()->SetPosition(position);
        auto* body = Platform::GameObject::Create("Body", object->transform());
        // The object is inactive while the component is added, so that bodyPivot is set before the
        // object is activated.
        object->SetActive(false);
        auto* actor = object->AddComponent<CoreTestActor>();
        actor->bodyPivot = body->transform();
        object->SetActive(true);
        // These have to be written before SetTeam, which is where the unit takes its starting
        // values from them.
        actor->stats.health = health;
        actor->stats.armor = armor;
        actor->stats.damage = 10;
        actor->stats.attackSpeed = 1;
        actor->stats.attackRange = 5;
        if (team != 0) actor->SetTeam(team);
        return actor;
    }
    std::vector<std::string> FloatingNumbers() const {
        std::vector<std::string> out;
        auto* container = Vorad::Global::UIController()->FloatingTextContainer();
        for (int i = 0; i < container->ChildCount(); ++i) {
            std::vector<Platform::UI::Text*> texts;
            container->GetChild(i)->gameObject()->GetComponentsInChildren(texts, true);
            for (auto* t : texts) out.push_back(t->GetText());
        }
        return out;
    }
    TestWorld world;
    int count = 0;
};

TEST_F(ActorCore, ArmorDividesDamageAndTheNumberShowsWhatWasTaken) {
    auto* a = Spawn(1, {}, 100, 2);
    int damaged = 0, changed = 0;
    a->Damaged.Subscribe([&] { ++damaged; });
    a->HealthChanged.Subscribe([&] { ++changed; });
    // Armor 2 halves the hit: 10 / 2 = 5, so health goes from 100 to 95 and the text reads 5, not
    // 10.
    a->DealDamage(10, 2, false);
    EXPECT_FLOAT_EQ(a->CurrentHealth(), 95);
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(FloatingNumbers(), std::vector<std::string>{"5"});

    // Zero after armor: Damaged still comes, nothing else happens.
    a->DealDamage(0, 2, false);
    EXPECT_EQ(damaged, 2);
    EXPECT_EQ(changed, 1);
    EXPECT_FLOAT_EQ(a->CurrentHealth(), 95);
    EXPECT_EQ(FloatingNumbers().size(), 1u);
}

TEST_F(ActorCore, AHitToExactlyZeroKillsAndHealthNeverGoesBelow) {
    auto* a = Spawn(1, {}, 30);
    std::vector<int> deaths;
    a->Death.Subscribe([&](int killer) { deaths.push_back(killer); });
    // With armor 1 the full 30 points arrive and meet 30 health exactly. Death carries the team
    // that struck, here 3.
    a->DealDamage(30, 3, false);
    EXPECT_TRUE(a->IsDead());
    EXPECT_EQ(a->CurrentHealth(), 0);
    EXPECT_EQ(deaths, std::vector<int>{3});
    world.Frames(1);
    EXPECT_EQ(Vorad::ObjectPool<Actor>::GetList().size(), 0u) << "destroyed on death by default";

    auto* b = Spawn(1, {}, 30);
    b->DealDamage(1000, 2, false);
    EXPECT_EQ(b->CurrentHealth(), 0);
}

TEST_F(ActorCore, HealingStopsAtTheMaximumAndDoesNothingForTheDead) {
    auto* a = Spawn(1, {}, 100);
    // 100 - 40 = 60, and 25 healed gives 85. The next heal would reach 1085 and is cut to the
    // maximum.
    a->DealDamage(40, 2, false);
    a->Heal(25);
    EXPECT_FLOAT_EQ(a->CurrentHealth(), 85);
    a->Heal(1000);
    EXPECT_EQ(a->CurrentHealth(), a->MaxHealth());
    a->destroyOnDeath = false;
    a->Die(2);
    a->Heal(50);
    EXPECT_EQ(a->CurrentHealth(), 100) << "health is kept at death, heal ignored";
    EXPECT_TRUE(a->IsDead());
}

TEST_F(ActorCore, NeutralsAreNobodysEnemyAndBossesEveryonesEnemy) {
    auto* champion = Spawn(1, {0, 0, 0});
    auto* neutral = Spawn(0, {1, 0, 0});
    auto* boss = Spawn(-1, {2, 0, 0});
    auto* rival = Spawn(2, {3, 0, 0});
    // The lists come sorted by distance. From the champion at 0 the boss is 2 away and the rival
    // 3; the neutral is nearer than both and is still missing.
    EXPECT_EQ(champion->GetEnemiesInRange(10), (std::vector<Actor*>{boss, rival}));
    EXPECT_EQ(rival->GetEnemiesInRange(10), (std::vector<Actor*>{boss, champion}));
    EXPECT_EQ(boss->GetEnemiesInRange(10), (std::vector<Actor*>{rival, champion}));
    EXPECT_TRUE(neutral->GetEnemiesInRange(10).size() == 3) << "a neutral still sees others";

    // Without a SetTeam call the health was never filled and reads 0, yet the unit does not count
    // as dead: death is a state of its own, not a test for zero health.
    neutral->DealDamage(50, 1, false);
    EXPECT_EQ(neutral->CurrentHealth(), 0) << "never initialised, never damaged";
    EXPECT_FALSE(neutral->IsDead());
}

TEST_F(ActorCore, EqualDistancesKeepRegistryOrderAndHiddenOnesAreLeftOut) {
    auto* self = Spawn(1, {0, 0, 0});
    auto* east = Spawn(2, {2, 0, 0});
    auto* west = Spawn(3, {-2, 0, 0});
    auto* north = Spawn(2, {0, 0, 2});
    auto* near = Spawn(2, {0, 0, 1});
    // The units east, west and north are all exactly 2 away, so they follow in spawn order; near
    // comes first at distance 1 although it was spawned last.
    EXPECT_EQ(self->GetEnemiesInRange(5), (std::vector<Actor*>{near, east, west, north}));
    EXPECT_EQ(self->GetEnemiesInRange(2), (std::vector<Actor*>{near})) << "strictly closer";
    near->Hide();
    EXPECT_EQ(self->GetEnemiesInRange(5), (std::vector<Actor*>{east, west, north}));
    // GetClosestEnemy counts hidden units, unlike GetEnemiesInRange. The sight search passes over
    // near and settles the tie at distance 2 by spawn order.
    EXPECT_EQ(self->GetClosestEnemy(), near) << "the closest may be hidden";
    EXPECT_EQ(self->ClosestInSight(), east);
}

// The body turns to its target through a turned model node between it and the
// root, and turns again when the target moves, however long it faced one way.
TEST_F(ActorCore, TheBodyFollowsItsTargetThroughATurnedModel) {
    auto* self = Spawn(1, {0, 0, 0});
    Platform::Transform* body = self->BodyPivot();
    auto* model = Platform::GameObject::Create("Model", self->transform())->transform();
    // A quarter turn between root and body makes the body's local and world rotations differ, so a
    // turn worked out in the wrong space shows up as a wrong facing.
    model->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    body->SetParent(model, false);
    auto* foe = Spawn(2, {5, 0, 0});
    self->Target(foe);
    const auto facing = [&] { return glm::normalize(Vorad::Extensions::XZ(body->Forward())); };

    world.Frames(120);
    EXPECT_NEAR(glm::dot(facing(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);
    world.Frames(60);
    EXPECT_NEAR(glm::dot(facing(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f) << "held while nothing moves";

    foe->transform()->SetPosition({0, 0, -5});
    world.Frames(120);
    EXPECT_NEAR(glm::dot(facing(), glm::vec3(0, 0, -1)), 1.0f, 1e-3f) << "the new direction, not the one known";

    // From 90 to -90 degrees the model makes half a turn. A body that kept its local rotation
    // would now face +Z, away from the foe, so it has to turn against its parent.
    model->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    world.Frames(120);
    EXPECT_NEAR(glm::dot(facing(), glm::vec3(0, 0, -1)), 1.0f, 1e-3f) << "the model turned under a still body";

    self->Target(nullptr);
    world.Frames(120);
    EXPECT_NEAR(glm::dot(facing(), glm::vec3(0, 0, 1)), 1.0f, 1e-3f) << "untargeted, the way the unit faces";
}

TEST_F(ActorCore, ReviveRestoresTheInitialMaximum) {
    auto* a = Spawn(1, {}, 100);
    a->destroyOnDeath = false;
    // The maximum rises by half of 100 to 150. Revive drops this bonus and fills the health to the
    // initial 100.
    a->AddMaxHealth(0.5f);
    EXPECT_FLOAT_EQ(a->MaxHealth(), 150);
    int revived = 0;
    a->Revived.Subscribe([&] { ++revived; });
    a->DealDamage(500, 2, false);
    a->Revive();
    EXPECT_FALSE(a->IsDead());
    EXPECT_EQ(revived, 1);
    EXPECT_FLOAT_EQ(a->MaxHealth(), 100);
    EXPECT_FLOAT_EQ(a->CurrentHealth(), 100);
    a->Revive();
    EXPECT_EQ(revived, 1) << "reviving the living does nothing";
}

TEST_F(ActorCore, MaxHealthChangesKeepTheHealthFraction) {
    auto* a = Spawn(1, {}, 100);
    a->AddMaxHealth(0.5f);
    EXPECT_FLOAT_EQ(a->CurrentHealth(), 150);
    // Half of the 150 is left. Taking the bonus away brings the maximum back to 100, and the same
    // half gives 50. The 0.5 refers to the initial maximum: half of 150 would have left 75.
    a->DealDamage(75, 2, false);
    a->SubtractMaxHealth(0.5f);
    EXPECT_FLOAT_EQ(a->MaxHealth(), 100);
    EXPECT_FLOAT_EQ(a->CurrentHealth(), 50);
}

TEST_F(ActorCore, TheFirstShotComesBetweenHalfAndAWholeInterval) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Platform::Random::Seed(seed);
        auto* a = Spawn(1);
        EXPECT_FALSE(a->ShotReady());
        float waited = 0;
        while (!a->ShotReady() && waited < 2) {
            world.Frames(1);
            waited += world.engine->Options().headlessStep;
        }
        // The interval is 1 second, so the wait lies between 0.5 and 1.0. Two more frames are
        // allowed at the top, because readiness is seen only at whole frames.
        EXPECT_GE(waited, 0.5f - 1e-3f) << seed;
        EXPECT_LE(waited, 1.0f + 2.0f / 60) << seed;
        // Resolving uses the shot up and starts a full interval without the random part, 60 frames
        // for 1 second.
        a->Resolve();
        EXPECT_FALSE(a->ShotReady());
        int frames = 0;
        while (!a->ShotReady() && frames < 200) {
            world.Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, 60, 1) << "then once per interval";
        Platform::DestroyImmediate(a->gameObject());
    }
}

TEST_F(ActorCore, ADisabledActorCannotShoot) {
    auto* a = Spawn(1);
    world.Frames(70);
    ASSERT_TRUE(a->ShotReady());
    // Disabling only masks a ready shot. It is ready again on enabling, with no new interval to
    // wait for.
    a->SetEnabled(false);
    EXPECT_FALSE(a->ShotReady());
    a->SetEnabled(true);
    EXPECT_TRUE(a->ShotReady());
}

TEST_F(ActorCore, AnimationEventsReachEverySubscriberOfTheirName) {
    auto* object = Platform::GameObject::Create("Model");
    auto* events = object->AddComponent<Vorad::AnimationEventsInterceptor>();
    std::vector<std::string> calls;
    events->Subscribe("Attack", [&] { calls.push_back("a1"); });
    auto token = events->Subscribe("Attack", [&] { calls.push_back("a2"); });
    events->Subscribe("FinishAttack", [&] { calls.push_back("f"); });
    events->FireEvent("Attack");
    events->FireEvent("Nobody");
    events->FireEvent("attack");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2"}));
    // The token picks out one subscriber. The last call so far was a2, so finding a1 at the end
    // shows both that the event fired and that a2 was left out.
    events->Unsubscribe("Attack", token);
    events->FireEvent("Attack");
    EXPECT_EQ(calls.back(), "a1");
}

TEST_F(ActorCore, SubscribersMayDestroyTheActorWhileItIsDamaged) {
    auto* a = Spawn(1, {}, 100);
    // Damaged is raised from inside DealDamage, so when the subscriber returns, the actor and the
    // very event being raised are already gone.
    a->Damaged.Subscribe([a] { Platform::DestroyImmediate(a->gameObject()); });
    a->DealDamage(10, 2, false); // must not touch the actor afterwards
    EXPECT_EQ(Vorad::ObjectPool<Actor>::GetList().size(), 0u);
}

// The index answers exactly as a walk of the registry would, through moves,
// arrivals and departures.
TEST_F(ActorCore, TheIndexAgreesWithARegistryWalk) {
    Platform::Random::Seed(7);
    std::vector<CoreTestActor*> actors;
    for (int i = 0; i < 300; ++i) {
        // Coarse positions make many equal distances.
        glm::vec3 p(std::round(Platform::Random::Range(-40.0f, 40.0f)), 0,
                    std::round(Platform::Random::Range(-40.0f, 40.0f)));
        // The upper end of an integer range is left out, so the teams are 0 to 4 and some units
        // are neutral.
        actors.push_back(Spawn(Platform::Random::Range(0, 5), p));
    }
    auto& index = Vorad::Actors::ActorIndex::Instance();
    std::vector<Actor*> fast, slow;
    for (int round = 0; round < 30; ++round) {
        for (int k = 0; k < 20; ++k) {
            auto* a = actors[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(actors.size())))];
            a->transform()->SetPosition(a->transform()->Position() +
                                        glm::vec3(Platform::Random::Range(-3, 4), 0, Platform::Random::Range(-3, 4)));
        }
        // Units change sides while standing still, as joining battlers do, after
        // the index has taken in the moves.
        (void)index.MaxRadius();
        for (int k = 0; k < 5; ++k)
            actors[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(actors.size())))]->SetTeam(
                Platform::Random::Range(1, 5));
        if (round % 5 == 4) {
            Platform::DestroyImmediate(actors.back()->gameObject());
            actors.pop_back();
            actors.insert(actors.begin(), Spawn(2, {0, 0, 0}));
        }
        for (auto* self : actors) {
            // With whole-number positions a range of 0.5 matches only units on the same spot,
            // while 3.0 falls exactly on some distances and so tests the edge of the range.
            for (float range : {0.5f, 3.0f, 9.5f, 60.0f}) {
                // The same queries run with the index on and then off. The list in slow must stay
                // untouched afterwards, since the checks further down measure against it.
                Vorad::Actors::ActorIndex::SetEnabled(true);
                self->GetEnemiesInRange(range, fast);
                auto* closest = self->GetClosestEnemy();
                Vorad::Actors::ActorIndex::SetEnabled(false);
                self->GetEnemiesInRange(range, slow);
                ASSERT_EQ(fast, slow) << "range " << range;
                ASSERT_EQ(closest, self->GetClosestEnemy());
                std::vector<Actor*> allies;
                self->GetAlliesInRange(range, allies);
                Vorad::Actors::ActorIndex::SetEnabled(true);
                self->GetAlliesInRange(range, fast);
                ASSERT_EQ(fast, allies) << "range " << range;
                // A limited search answers the nearest only when it is nearer than the limit.
                const int team = self->TeamID();
                auto* limited = index.Closest(
                    self->transform()->Position(),
                    [team](const Actor* a) { return !a->IsDead() && a->TeamID() != team && a->TeamID() != 0; }, range);
                const bool near =
                    closest && glm::distance(closest->transform()->Position(), self->transform()->Position()) < range;
                ASSERT_EQ(limited, near ? closest : nullptr) << "range " << range;
                // A further check (as a sight line would) runs along the sorted list
                // up to the first it passes, and on nothing else.
                std::vector<Actor*> checked;
                // Hidden units are filtered out here, unlike in the limited search above, because
                // the result is held against slow, and GetEnemiesInRange leaves hidden units out.
                auto* first = index.FirstInRange(
                    self->transform()->Position(), range,
                    [team](const Actor* a) {
                        return !a->IsDead() && a->TeamID() != team && a->TeamID() != 0 && !a->IsHide();
                    },
                    [&checked](const Actor* a) {
                        checked.push_back(const_cast<Actor*>(a));
                        // An arbitrary rule that some units fail: x = 6 gives 6 % 3 = 0 and is
                        // refused, x = -4 gives 4 % 3 = 1 and passes.
                        return static_cast<int>(std::abs(a->transform()->Position().x)) % 3 != 0;
                    },
                    Vorad::Actors::ActorIndex::EnemiesOf(team));
                const auto expected = std::find_if(slow.begin(), slow.end(), [](const Actor* a) {
                    return static_cast<int>(std::abs(a->transform()->Position().x)) % 3 != 0;
                });
                ASSERT_EQ(first, expected == slow.end() ? nullptr : *expected) << "range " << range;
                // The units asked about must be the head of slow, up to and including the first
                // that passes, or all of slow when none does.
                ASSERT_EQ(checked,
                          std::vector<Actor*>(slow.begin(), expected == slow.end() ? slow.end() : expected + 1))
                    << "range " << range;
            }
        }
    }
    // The switch outlives this test, so the index is left on for the tests that follow.
    Vorad::Actors::ActorIndex::SetEnabled(true);
    // If the index had not been built even once, the comparisons above would prove nothing about
    // it.
    EXPECT_GT(index.BuildCount(), 0u);
}

// Moves that leave the grid as large as it was let the index keep its cell
// layout; an actor that walks into another cell must still be found there.
TEST_F(ActorCore, TheIndexFindsAnActorInTheCellItWalkedInto) {
    // Corners that stay put hold the grid's size.
    for (const glm::vec3 corner : {glm::vec3(-40, 0, -40), glm::vec3(40, 0, -40), glm::vec3(-40, 0, 40),
                                   glm::vec3(40, 0, 40)})
        Spawn(3, corner);
    auto* walker = Spawn(1, {1, 0, 1});
    std::vector<CoreTestActor*> watchers{Spawn(2, {2, 0, 0}), Spawn(2, {20, 0, 0}), Spawn(2, {-14, 0, 9})};
    std::vector<Actor*> fast, slow;
    // Within a cell, across one and back, several at once, diagonally.
    for (const glm::vec3 to : {glm::vec3(3, 0, 1), glm::vec3(9, 0, 1), glm::vec3(17, 0, 1), glm::vec3(25, 0, 1),
                               glm::vec3(17, 0, 1), glm::vec3(-12, 0, 7), glm::vec3(1, 0, 1)}) {
        walker->transform()->SetPosition(to);
        for (auto* watcher : watchers) {
            // At 17,1 the walker is about 3.2 from the watcher at 20,0: inside range 6 but outside
            // 3. At -12,7 it is about 2.8 from the one at -14,9, inside both.
            for (float range : {3.0f, 6.0f}) {
                Vorad::Actors::ActorIndex::SetEnabled(true);
                watcher->GetEnemiesInRange(range, fast);
                auto* closest = watcher->GetClosestEnemy();
                Vorad::Actors::ActorIndex::SetEnabled(false);
                watcher->GetEnemiesInRange(range, slow);
                EXPECT_EQ(fast, slow) << "walker at " << to.x << "," << to.z << ", range " << range;
                EXPECT_EQ(closest, watcher->GetClosestEnemy()) << "walker at " << to.x << "," << to.z;
            }
        }
    }
    Vorad::Actors::ActorIndex::SetEnabled(true);
}

} // namespace
