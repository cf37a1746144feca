/*
 * Turns the numbers of a revenge perk asset into the buff that applies them and into the texts
 * that describe them. Serialize fills the fields and checks their ranges first; GetBuff and
 * FormattedParameters then use them unchecked.
 */
#include "Configuration/RevengePerkParameters.h"

#include "Buffs/RevengeDamageBuff.h"
#include "Extensions.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, RevengePerkParameters);

std::shared_ptr<Buffs::Buff> RevengePerkParameters::GetBuff() const {
    return std::make_shared<Buffs::RevengeDamageBuff>(damageCoefficient, attackSpeedCoefficient, duration,
                                                      visualization);
}

std::vector<std::string> RevengePerkParameters::FormattedParameters() const {
    return {Percentage(damageCoefficient), Percentage(attackSpeedCoefficient), Extensions::ToStringWithDot(duration)};
}

void RevengePerkParameters::Serialize(Platform::FieldReader& r) {
    r("damageCoefficient", damageCoefficient)("attackSpeedCoefficient", attackSpeedCoefficient)("duration", duration);
    r.Optional("visualization", visualization);
    // Zero is accepted for either coefficient, so a perk can raise only one of the two values.
    if (damageCoefficient < 0) r.FailAt(r.ChildPath("damageCoefficient"), "must not be negative");
    if (attackSpeedCoefficient < 0) r.FailAt(r.ChildPath("attackSpeedCoefficient"), "must not be negative");
    // The negated comparison refuses NaN as well as 0 and negative durations.
    if (!(duration > 0)) r.FailAt(r.ChildPath("duration"), "a burst must last longer than 0 seconds");
}

} // namespace Vorad::Configuration
