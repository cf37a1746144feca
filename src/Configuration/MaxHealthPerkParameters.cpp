#include "Configuration/MaxHealthPerkParameters.h"

#include "Buffs/MaxHealthBuff.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, MaxHealthPerkParameters);

std::shared_ptr<Buffs::Buff> MaxHealthPerkParameters::GetBuff() const {
    return std::make_shared<Buffs::MaxHealthBuff>(coefficient);
}

std::vector<std::string> MaxHealthPerkParameters::FormattedParameters() const { return {Percentage(coefficient)}; }

void MaxHealthPerkParameters::Serialize(Platform::FieldReader& r) {
    r("coefficient", coefficient);
    // Perks are bonuses; a negative one could drive a divisor to zero when stacked.
    if (coefficient < 0) r.FailAt(r.ChildPath("coefficient"), "must not be negative");
}

} // namespace Vorad::Configuration
