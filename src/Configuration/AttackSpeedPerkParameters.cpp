#include "Configuration/AttackSpeedPerkParameters.h"

#include "Buffs/AttackSpeedBuff.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, AttackSpeedPerkParameters);

std::shared_ptr<Buffs::Buff> AttackSpeedPerkParameters::GetBuff() const {
    return std::make_shared<Buffs::AttackSpeedBuff>(coefficient);
}

std::vector<std::string> AttackSpeedPerkParameters::FormattedParameters() const { return {Percentage(coefficient)}; }

void AttackSpeedPerkParameters::Serialize(Platform::FieldReader& r) {
    r("coefficient", coefficient);
    // Perks are bonuses; a negative one could drive a divisor to zero when stacked.
    if (coefficient < 0) r.FailAt(r.ChildPath("coefficient"), "must not be negative");
}

} // namespace Vorad::Configuration
