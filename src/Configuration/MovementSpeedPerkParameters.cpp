#include "Configuration/MovementSpeedPerkParameters.h"

#include "Buffs/MovementSpeedBuff.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Configuration {

PLATFORM_REGISTER_TYPE(PerkParameters, MovementSpeedPerkParameters);

std::shared_ptr<Buffs::Buff> MovementSpeedPerkParameters::GetBuff() const {
    return std::make_shared<Buffs::MovementSpeedBuff>(coefficient);
}

std::vector<std::string> MovementSpeedPerkParameters::FormattedParameters() const { return {Percentage(coefficient)}; }

void MovementSpeedPerkParameters::Serialize(Platform::FieldReader& r) {
    r("coefficient", coefficient);
    // Perks are bonuses; a negative one could drive a divisor to zero when stacked.
    if (coefficient < 0) r.FailAt(r.ChildPath("coefficient"), "must not be negative");
}

} // namespace Vorad::Configuration
