/*
 * Loads an actor's configuration through a field reader, then range-checks the resulting values
 * and reports a bad one under its own field path.
 */
#include "Actors/ActorConfig.h"

namespace Vorad::Actors {

// The checks come after all the reads, so they judge the final members, optional ones included.
void ActorConfig::Serialize(Platform::FieldReader& r) {
    DataBankItem::Serialize(r);
    r("health", health)("damage", damage)("attackSpeed", attackSpeed);
    r.Optional("animationAttackSpeed", animationAttackSpeed);
    r("attackRange", attackRange).Optional("armor", armor)("movementSpeed", movementSpeed);
    r.Optional("additionalParameters", additionalParameters);
    r.Optional("chanceOfCriticalDamage", chanceOfCriticalDamage)
        .Optional("criticalDamageMultiplier", criticalDamageMultiplier);
    r.Optional("prefab", prefab).Optional("experienceReward", experienceReward).Optional("coinsReward", coinsReward);
    // Values the arithmetic divides by or draws from must make sense.
    if (id <= 0) r.FailAt(r.ChildPath("id"), "an id must be greater than 0");
    if (health <= 0) r.FailAt(r.ChildPath("health"), "must be greater than 0");
    // The value is an interval, so smaller means faster: 0.5 attacks twice as often as 1.
    if (attackSpeed <= 0) r.FailAt(r.ChildPath("attackSpeed"), "an attack interval must be greater than 0");
    if (animationAttackSpeed <= 0) r.FailAt(r.ChildPath("animationAttackSpeed"), "must be greater than 0");
    if (armor <= 0) r.FailAt(r.ChildPath("armor"), "armor divides damage: it must be greater than 0");
    // Both ends are accepted: 0 and 1 pass, 1.5 fails.
    if (chanceOfCriticalDamage < 0 || chanceOfCriticalDamage > 1)
        r.FailAt(r.ChildPath("chanceOfCriticalDamage"), "a chance is between 0 and 1");
    // Equal bounds pass: 5 to 5 is accepted, 5 to 3 is not.
    if (coinsReward.max < coinsReward.min) r.FailAt(r.ChildPath("coinsReward"), "max is below min");
}

} // namespace Vorad::Actors
