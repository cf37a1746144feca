#pragma once

#include "Actors/Actor.h"

namespace Vorad::Actors {

class BossActorConfig;

// A monster of team -1, the enemy of every champion and battler. It fights with
// its raw statistics, and the team that kills it is given a battler on the spot.
class BossActor : public Actor {
public:
    bool IsBoss() const override { return true; }
    void ChangeTeam(int newTeamID) { SetTeam(newTeamID); }

protected:
    void Start() override;

    Platform::AssetPath DamageFloatingTextPrefab() const override;
    Platform::AssetPath GetHPBar() const override;
    void DamageChanged() override;
    bool OnDeath(int teamIDSource) override;
    float CalculateInitialDamage() override;
    float CalculateInitialAttackSpeed() override;
    float CalculateInitialMaxHealth() override;
    float CalculateInitialArmor() override;

    // The configuration when it is a boss's, else none.
    const BossActorConfig* BossConfig() const;
    void SetCollisionEnabled(bool value) { isCollisionEnabled = value; }

    bool isCollisionEnabled = true;

private:
    void GiveRewardBattler(int teamIDSource);
};

} // namespace Vorad::Actors
