#include "Configuration/ArmorPerkParameters.h"

#include "Buffs/DamageAbsorptionBuff.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, ArmorPerkParameters);

std::shared_ptr<Buffs::Buff> ArmorPerkParameters::GetBuff() const {
    return std::make_shared<Buffs::DamageAbsorptionBuff>(coefficient);
}

std::vector<std::string> ArmorPerkParameters::FormattedParameters() const { return {Percentage(coefficient)}; }

void ArmorPerkParameters::Serialize(Platform::FieldReader& r) {
    r("coefficient", coefficient);
    // Perks are bonuses; a negative one could drive a divisor to zero when stacked.
    if (coefficient < 0) r.FailAt(r.ChildPath("coefficient"), "must not be negative");
}

} // namespace Vorad::Configuration
