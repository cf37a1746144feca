#include "Configuration/DamagePerkParameters.h"

#include "Buffs/DamageBuff.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, DamagePerkParameters);

std::shared_ptr<Buffs::Buff> DamagePerkParameters::GetBuff() const {
    return std::make_shared<Buffs::DamageBuff>(coefficient);
}

std::vector<std::string> DamagePerkParameters::FormattedParameters() const { return {Percentage(coefficient)}; }

void DamagePerkParameters::Serialize(Platform::FieldReader& r) {
    r("coefficient", coefficient);
    // Perks are bonuses; a negative one could drive a divisor to zero when stacked.
    if (coefficient < 0) r.FailAt(r.ChildPath("coefficient"), "must not be negative");
}

} // namespace Vorad::Configuration
