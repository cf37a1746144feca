/*
 * Computes a battler's or champion's stat after upgrades, and the share of it that the upgrades
 * add. Both public methods take the base value from the actor's config and the factor from its
 * upgrade data, each chosen by actor type. Another actor type, a missing config or an unknown spec
 * gives 0.
 */
#include "SpecsHelper.h"

#include "Actors/ChampionConfig.h"
#include "Actors/EnemyActorConfig.h"
#include "Heroes/BattlerData.h"
#include "Heroes/BattlersHelper.h"
#include "Heroes/HeroData.h"
#include "Heroes/HeroesHelper.h"

namespace Vorad {

namespace {
const Actors::ActorConfig* ConfigOf(int heroID, EActorType type) {
    switch (type) {
    case EActorType::Battler:
        return Heroes::BattlersHelper::GetBattler(heroID);
    case EActorType::Champion:
        return Heroes::HeroesHelper::GetPlayerConfig(heroID);
    default:
        return nullptr;
    }
}

// An unmatched spec gets 1, the neutral factor, which leaves a base value unchanged whether
// multiplied or divided.
float MultiplierOf(const UpgradeMultipliers& m, ESpecType spec) {
    switch (spec) {
    case ESpecType::Damage:
        return m.DamageMultiplier();
    case ESpecType::MaxHealth:
        return m.HealthMultiplier();
    case ESpecType::AttackSpeed:
        return m.AttackSpeedMultiplier();
    case ESpecType::Armor:
        return m.ArmorMultiplier();
    }
    return 1;
}

float Coefficient(int heroID, ESpecType spec, EActorType type) {
    if (type == EActorType::Battler)
        return MultiplierOf(Heroes::BattlersHelper::GetBattlerData(heroID).BattlerUpgradesData, spec);
    if (type == EActorType::Champion) {
        // A hero without a record (not unlocked) has no upgrades.
        const Heroes::HeroData* hero = Heroes::HeroesHelper::GetHeroData(heroID);
        return hero ? MultiplierOf(hero->ChampionUpgradesData, spec) : 1;
    }
    return 1;
}

// Relies on Damage and Armor bounding the enumeration: a spec numbered outside them counts as
// unknown and yields 0.
bool Known(ESpecType spec) { return spec >= ESpecType::Damage && spec <= ESpecType::Armor; }
} // namespace

float SpecsHelper::CalculateSpecs(int heroID, ESpecType spec, EActorType actorType) {
    const Actors::ActorConfig* c = ConfigOf(heroID, actorType);
    // Checked before Coefficient, so upgrade data is not looked up for an id without a config.
    if (!c || !Known(spec)) return 0;
    const float k = Coefficient(heroID, spec, actorType);
    switch (spec) {
    case ESpecType::Damage:
        return c->Damage() * k;
    case ESpecType::MaxHealth:
        return c->Health() * k;
    case ESpecType::AttackSpeed:
        // Divided, unlike the other stats, so a larger factor makes the value smaller: 1.5 at a
        // factor of 1.25 becomes 1.2.
        return c->AttackSpeed() / k;
    case ESpecType::Armor:
        return c->Armor() * k;
    }
    return 0;
}

// The upgraded value minus the base: 100 damage at a factor of 1.25 adds 25, and a factor of 1
// adds 0.
float SpecsHelper::GetAdditionalSpecs(int heroID, ESpecType spec, EActorType actorType) {
    const Actors::ActorConfig* c = ConfigOf(heroID, actorType);
    if (!c || !Known(spec)) return 0;
    const float k = Coefficient(heroID, spec, actorType);
    switch (spec) {
    case ESpecType::Damage:
        return k * c->Damage() - c->Damage();
    case ESpecType::MaxHealth:
        return k * c->Health() - c->Health();
    case ESpecType::AttackSpeed:
        // Negative for a factor above 1, because the value shrinks: 1.5 at 1.25 gives 1.2 - 1.5 =
        // -0.3.
        return c->AttackSpeed() / k - c->AttackSpeed();
    case ESpecType::Armor:
        return k * c->Armor() - c->Armor();
    }
    return 0;
}

} // namespace Vorad
