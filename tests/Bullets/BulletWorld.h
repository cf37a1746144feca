/*
 * Builds a running scene in which projectile tests place units, walls and shots, and makes sounds
 * observable. Construction waits for the content scene, then installs a sound bank whose entries
 * each trigger a distinct vibration, and a backend that records those vibrations. Tests place
 * objects through the helpers, advance the world and count the recorded presets to learn which
 * sounds were played. The helpers return plain pointers that the scene owns, so a test that
 * expects an object to disappear must hold a reference to it.
 */
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Actors/Actor.h"
#include "Bullets/Projectile.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Haptics.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Transform.h"
#include "SoundBank.h"
#include "SoundConfig.h"
#include "SoundID.h"
#include "TestWorld.h"

namespace BulletTesting {

// The numbers must agree with the layers the shipped data uses: the projectile tests compare the
// pass-through mask and the bullet templates' layer with these.
constexpr int kActorLayer = 7;
constexpr int kWallLayer = 8;
constexpr int kBulletLayer = 9;
constexpr int kPassThroughLayer = 11;

// A plain unit: fixed statistics, no agent, a radius of its own.
class TestActor : public Vorad::Actors::Actor {
public:
    // Area damage is measured to the edge of this radius, while direct hits use the capsule. The
    // unit helper gives both the same value.
    float radius = 0.5f;
    float health = 100;

    float Radius() const override { return radius; }
    using Actor::Destroy;

protected:
    float CalculateInitialDamage() override { return 10; }
    float CalculateInitialAttackSpeed() override { return 1; }
    float CalculateInitialMaxHealth() override { return health; }
    float CalculateInitialArmor() override { return 1; }
    Platform::AssetPath DamageFloatingTextPrefab() const override { return {}; }
    Platform::AssetPath GetHPBar() const override { return {}; }
};

// The base scene, sounds that show up as vibrations, and helpers to place units,
// walls and projectiles.
class BulletWorld {
public:
    // Each sound has its own preset, because the recorder sees presets and not sound ids.
    static constexpr int kHitSound = 1;
    static constexpr int kCriticalSound = 2;
    static constexpr auto kHitPreset = Platform::HapticPreset::LightImpact;
    static constexpr auto kCriticalPreset = Platform::HapticPreset::HeavyImpact;

    BulletWorld() {
        // Start-up sets vibration from the player record; sounds are heard from then on.
        world.RunUntil([this] { return world.ContentScene() != nullptr; });
        world.Frames(1);
        auto bank = std::make_shared<Vorad::SoundBank>();
        bank->items.push_back(Sound(kHitSound, kHitPreset));
        bank->items.push_back(Sound(kCriticalSound, kCriticalPreset));
        Vorad::SoundBank::SetInstance(bank);
        // This has to follow the wait above, since start-up would overwrite the setting.
        Platform::Haptics::SetEnabled(true);
        // The callback keeps a pointer to this object and writes to its list, so the object must
        // stay at one address while the backend is set.
        Platform::Haptics::SetBackend([this](Platform::HapticPreset p) { sounds.push_back(p); });
        Vorad::Global::GeneralParameters()->criticalShootSound = Vorad::SoundID::Create<Vorad::SoundID>(kCriticalSound);
    }
    // The backend is cleared before the members are destroyed. Otherwise a vibration during the
    // world's teardown would be written to a list that no longer exists.
    ~BulletWorld() { Platform::Haptics::SetBackend(nullptr); }

    // Units stand at the projectiles' height by default, so that distances to
    // the point of impact are plain.
    TestActor* Unit(int team, glm::vec3 position, float radius = 0.5f, float health = 100, bool collider = true) {
        auto* object = Platform::GameObject::Create("Unit");
        object->SetLayer(kActorLayer);
        object->transform()->SetPosition(position);
        auto* body = Platform::GameObject::Create("Body", object->transform());
        // A unit without a collider offers a projectile nothing to touch, but it still has a
        // radius and a place in the scene.
        if (collider) {
            auto* capsule = object->AddComponent<Platform::CapsuleCollider>();
            capsule->SetTrigger(true);
            capsule->SetRadius(radius);
            capsule->SetHeight(3);
        }
        auto* actor = object->AddComponent<TestActor>();
        actor->radius = radius;
        actor->health = health;
        actor->bodyPivot = body->transform();
        actor->SetTeam(team);
        return actor;
    }

    // The position is the box's centre. A wall at x = 5 with a size of 1 in x therefore has its
    // near face at 4.5.
    Platform::GameObject* Wall(glm::vec3 position, glm::vec3 size, int layer = kWallLayer) {
        auto* object = Platform::GameObject::Create("Wall");
        object->SetLayer(layer);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<Platform::BoxCollider>();
        box->SetSize(size);
        return object;
    }

    // The fields are filled in before the next frame, so the first update already sees team,
    // damage and heading. A speed of 0 keeps the shot in place, which makes distances to the
    // impact exact. The height given here does not last, as projectiles move to their own fixed
    // height.
    Vorad::Bullets::Projectile* Shot(int team, float damage, glm::vec3 position, glm::vec3 direction, float speed) {
        auto* object = Platform::GameObject::Create("Shot");
        object->SetLayer(kBulletLayer);
        object->transform()->SetPosition(position);
        auto* collider = object->AddComponent<Platform::SphereCollider>();
        collider->SetTrigger(true);
        collider->SetRadius(0.1f);
        auto* shot = object->AddComponent<Vorad::Bullets::Projectile>();
        shot->speed = speed;
        shot->TeamID = team;
        shot->Damage = damage;
        shot->hitSound = Vorad::SoundID::Create<Vorad::SoundID>(kHitSound);
        shot->SetDirection(direction);
        return shot;
    }

    // Counts everything recorded since construction or since the test last cleared the list.
    int Count(Platform::HapticPreset preset) const {
        int n = 0;
        for (auto p : sounds) n += p == preset ? 1 : 0;
        return n;
    }

    TestWorld world;
    std::vector<Platform::HapticPreset> sounds;

private:
    // The haptic flag is what makes the sound reach the recorder.
    static std::shared_ptr<Vorad::SoundConfig> Sound(int id, Platform::HapticPreset preset) {
        auto s = std::make_shared<Vorad::SoundConfig>();
        s->id = id;
        s->useHaptic = true;
        s->hapticPreset = preset;
        return s;
    }
};

} // namespace BulletTesting
