/*
 * Declares the shared base of shots. The shooter fills in the public fields, the template supplies
 * speed, lifetime and effects, and modificators adjust both through hooks and multipliers.
 * Contacts and area damage live here, while movement is left to overrides of UpdateObject. An
 * override of Start, OnDestroy or Serialize must call the base one, or registration, cleanup or
 * template fields are lost.
 */
#pragma once

#include <memory>
#include <vector>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Physics/ITriggerListener.h"
#include "SoundID.h"
#include "VFX.h"

namespace Vorad::Actors {
class Actor;
}

namespace Vorad::Bullets {

class BulletModificatorBase;

// A short-lived shot stamped by its shooter with team, damage and the critical
// flag: lifetime, contacts with actors and walls, area damage with falloff.
class Bullet : public Platform::Component, public IUpdatable, public Platform::ITriggerListener {
public:
    ~Bullet() override;

    // Raised after a hit leaves the hit actor dead.
    Platform::Event<> EnemyDestroyed;

    int TeamID = 0;
    float Damage = 0;
    float Range = 0;
    bool IsCriticalDamage = false;

    // Multipliers start at 1 and bonuses add up: two of 0.5 give 2, so a speed of 10 becomes 20.
    float Speed() const { return speed * speedMultiplicator; }
    float RangeDamage() const { return Range * rangeMultiplicator; }
    bool IsDestroyed() const { return isDestroyed; }

    void AddModificator(const std::shared_ptr<BulletModificatorBase>& m);
    void RemoveModificator(const std::shared_ptr<BulletModificatorBase>& m);
    template <class T>
    T* GetModificator() const {
        // Returns the first match in order of attachment, or null; the list keeps ownership.
        for (const auto& m : modificators)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    void IncreaseSpeedMultiplicator(float c) { speedMultiplicator += c; }
    void DecreaseSpeedMultiplicator(float c) { speedMultiplicator -= c; }
    void IncreaseRangeMultiplicator(float c) { rangeMultiplicator += c; }
    void DecreaseRangeMultiplicator(float c) { rangeMultiplicator -= c; }

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void OnTriggerEnter(Platform::Collider* other) override;
    void Serialize(Platform::FieldReader& r) override;

    // Template fields.
    float speed = 0;
    // Seconds until the bullet ends itself; 0 means no time limit.
    float lifetime = 0;
    bool ignoreWalls = false;
    SoundID hitSound;
    VFX spawnVfx;
    VFX destroyVfx;

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void OnDestroyVFXCreated(Platform::GameObject* vfx) { (void)vfx; }

    void Destroy();
    void FindAndDamageActorsInRange(Actors::Actor* excludedActor);
    void PlayHitSound();

    float speedMultiplicator = 1;
    float rangeMultiplicator = 1;
    bool isDestroyed = false;
    // Shared ownership lets a contact work on a copy while hooks change this list.
    std::vector<std::shared_ptr<BulletModificatorBase>> modificators;
};

} // namespace Vorad::Bullets
