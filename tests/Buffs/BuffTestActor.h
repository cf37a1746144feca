/*
 * Supplies a unit with known statistics for buff tests, so that expected values can be worked out
 * by hand. The builder creates the object and its body, fills in the statistics and sets the team
 * before any further frame runs. From then on the actor fires by itself whenever its cooldown
 * allows, and tests read the shot count and the multipliers that buffs change.
 */
#pragma once

#include "Actors/Actor.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/AssetPath.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"

namespace BuffTests {

// A unit with fixed statistics that attacks whenever its cooldown allows and
// counts its shots, so tests can see attacks stop and resume.
class TestActor : public Vorad::Actors::Actor {
public:
    // The overrides below hand these to the base class as starting values, so set them before it
    // asks, as the builder does.
    float damage = 10;
    float attackInterval = 1;
    float health = 100;
    float armor = 1;
    int shots = 0;

    // This is the time between shots, so a faster attack gives a smaller number: a 0.25 speed
    // bonus turns 1 into 0.8.
    float Interval() const { return AttackSpeed(); }
    float ArmorMultiplier() const { return armorMultiplier; }
    float AttackRangeMultiplierValue() const { return attackRangeMultiplier; }
    float MovementSpeedMultiplierValue() const { return movementSpeedMultiplier; }

protected:
    float CalculateInitialDamage() override { return damage; }
    float CalculateInitialAttackSpeed() override { return attackInterval; }
    float CalculateInitialMaxHealth() override { return health; }
    float CalculateInitialArmor() override { return armor; }
    Platform::AssetPath DamageFloatingTextPrefab() const override { return {}; }
    Platform::AssetPath GetHPBar() const override {
        // The parameters can be null in a world that has not loaded them, and the unit then gets a
        // default path.
        auto* general = Vorad::Global::GeneralParameters();
        return general ? general->playerBattlerHealthBarPrefab : Platform::AssetPath{};
    }
    void CommonUpdateObject(float deltaTime) override {
        // The base update runs first, so the availability test sees this frame's state. No target
        // is needed to shoot.
        Actor::CommonUpdateObject(deltaTime);
        if (IsShotAvailable()) ResolveShoot();
    }
    void OnShot() override {
        ++shots;
        Actor::OnShot();
    }
};

// Plain pointers without ownership. They dangle once the object is destroyed, so tests that kill
// the unit keep a reference beside them.
struct Unit {
    Platform::GameObject* object = nullptr;
    TestActor* actor = nullptr;
};

// A unit with a body pivot on team 1 (neutral units take no damage).
inline Unit MakeUnit(float health = 100, float armor = 1, float interval = 1) {
    Unit u;
    u.object = Platform::GameObject::Create("Unit");
    auto* body = Platform::GameObject::Create("Body", u.object->transform());
    u.actor = u.object->AddComponent<TestActor>();
    u.actor->bodyPivot = body->transform();
    u.actor->health = health;
    u.actor->armor = armor;
    u.actor->attackInterval = interval;
    u.actor->SetTeam(1);
    return u;
}

} // namespace BuffTests
