#pragma once

#include "Actors/Actor.h"
#include "SoundID.h"

namespace Vorad::Actors {

// Close combat on top of a unit kind (battler or champion): calm until an
// enemy comes within the angry radius, then walks up to it and strikes on the
// "Attack" animation event until the target is lost or out of the leash.
// Both melee kinds share this one implementation; they differ only in the hooks.
template <class TBase>
class MeleeAttackActor : public TBase {
public:
    bool IsBattleMode() const { return isBattleMode; }
    float AngryRadius() const { return angryRadius; }

    void Serialize(Platform::FieldReader& r) override;

    // Template fields.
    float angryRadius = 0;
    SoundID shotSound;

protected:
    void Awake() override;
    void OnDestroy() override;
    void CommonUpdateObject(float deltaTime) override;

    // Whether the unit may pick a fight at all (a battler needs its champion).
    virtual bool CanBeProvoked() const { return true; }
    // The unit whose distance to the target must stay within the angry radius.
    virtual const Actor* LeashAnchor() const { return this; }
    // How far beyond both radii a strike lands (the kind's parameter record).
    virtual float DamageRange() const = 0;
    // Strikes every enemy within reach instead of the target alone.
    virtual bool IsAreaAttack() const { return false; }
    // Called after battle mode has ended.
    virtual void OnBattleModeLeft() = 0;

    void EnterBattleMode(Actor* target);
    void LeaveBattleMode();

    bool isBattleMode = false;

private:
    void CheckProvocation();
    void UpdateBattleMode();
    void OnAttackEvent();
    void OnFinishAttackEvent() {}
};

} // namespace Vorad::Actors
