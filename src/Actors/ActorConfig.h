/*
 * Holds the base numbers, template path and rewards of one unit kind as a catalogue item.
 * BattlerActor reads them through the getters: a battler on the player's team has its figures
 * worked out by SpecsHelper from the config's ID, while another takes them as they stand here. The
 * fields are public too, so a change made through a non-const config reaches whoever reads it
 * afterwards.
 */
#pragma once

#include <memory>

#include "Actors/AdditionalActorConfigParameters.h"
#include "DataBanks/DataBankItem.h"
#include "IntRange.h"
#include "Platform/AssetPath.h"

namespace Vorad::Actors {

// Base values of one unit kind; the upgrade multipliers act on them.
class ActorConfig : public DataBanks::DataBankItem {
public:
    float Health() const { return health; }
    float Damage() const { return damage; }
    float AttackSpeed() const { return attackSpeed; }
    float AnimationAttackSpeed() const { return animationAttackSpeed; }
    float AttackRange() const { return attackRange; }
    float Armor() const { return armor; }
    float MovementSpeed() const { return movementSpeed; }
    // Null when the kind has no extra record, so callers must check. The raw pointer lasts no
    // longer than the shared ownership behind it.
    AdditionalActorConfigParameters* AdditionalParameters() const { return additionalParameters.get(); }
    float ChanceOfCriticalDamage() const { return chanceOfCriticalDamage; }
    float CriticalDamageMultiplier() const { return criticalDamageMultiplier; }
    // The unit's template ("Prefabs/..."); empty until the unit has one.
    const Platform::AssetPath& Prefab() const { return prefab; }
    int ExperienceReward() const { return experienceReward; }
    const IntRange& CoinsReward() const { return coinsReward; }

    void Serialize(Platform::FieldReader& r) override;

    float health = 0;
    float damage = 0;
    float attackSpeed = 0;
    float animationAttackSpeed = 1;
    float attackRange = 0;
    float armor = 1;
    float movementSpeed = 0;
    std::shared_ptr<AdditionalActorConfigParameters> additionalParameters;
    float chanceOfCriticalDamage = 0;
    float criticalDamageMultiplier = 0;
    Platform::AssetPath prefab;
    int experienceReward = 0;
    IntRange coinsReward;

protected:
    ActorConfig() = default;
};

} // namespace Vorad::Actors
