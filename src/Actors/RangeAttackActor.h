#pragma once

#include "Actors/Actor.h"
#include "Platform/AssetPath.h"
#include "SoundID.h"

namespace Vorad::Actors {

// Ranged combat on top of a unit kind (battler or champion): every frame aims
// at the closest enemy in sight within attack range and fires a bullet from the
// fire pivot whenever the attack cooldown allows. Movement stays with the
// unit's input controller. Both ranged kinds share this implementation.
template <class TBase>
class RangeAttackActor : public TBase {
public:
    void Serialize(Platform::FieldReader& r) override;

    // Template fields.
    Platform::Ref<Platform::Transform> firePivot;
    Platform::AssetPath bulletPrefab;
    SoundID shotSound;

protected:
    void CommonUpdateObject(float deltaTime) override;
    void OnShot() override;

    // Target picking is allowed (a champion's may be switched off).
    virtual bool IsAttackEnabled() const = 0;

private:
    void PickTarget();
    void TryFire();
};

} // namespace Vorad::Actors
