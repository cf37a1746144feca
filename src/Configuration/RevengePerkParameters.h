#pragma once

#include "Configuration/PerkParameters.h"
#include "VFX.h"

namespace Vorad::Configuration {

// A damage and attack-speed burst of `duration` seconds after every hit taken.
class RevengePerkParameters : public PerkParameters {
public:
    std::shared_ptr<Buffs::Buff> GetBuff() const override;
    // [damage percentage, attack-speed percentage, duration with a dot]
    std::vector<std::string> FormattedParameters() const override;
    void Serialize(Platform::FieldReader& r) override;

    float damageCoefficient = 0;
    float attackSpeedCoefficient = 0;
    float duration = 0;
    VFX visualization;
};

} // namespace Vorad::Configuration
