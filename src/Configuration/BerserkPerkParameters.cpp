#include "Configuration/BerserkPerkParameters.h"

#include "Buffs/BerserkBuff.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, BerserkPerkParameters);

std::shared_ptr<Buffs::Buff> BerserkPerkParameters::GetBuff() const {
    return std::make_shared<Buffs::BerserkBuff>(coefficient);
}

std::vector<std::string> BerserkPerkParameters::FormattedParameters() const { return {Percentage(coefficient)}; }

void BerserkPerkParameters::Serialize(Platform::FieldReader& r) {
    r("coefficient", coefficient);
    // Perks are bonuses; a negative one could drive a divisor to zero when stacked.
    if (coefficient < 0) r.FailAt(r.ChildPath("coefficient"), "must not be negative");
}

} // namespace Vorad::Configuration
