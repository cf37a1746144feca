#pragma once

#include "Configuration/PerkParameters.h"

namespace Vorad::Configuration {

// Faster movement while the perk is held.
class MovementSpeedPerkParameters : public PerkParameters {
public:
    std::shared_ptr<Buffs::Buff> GetBuff() const override;
    // [coefficient as a percentage]
    std::vector<std::string> FormattedParameters() const override;
    void Serialize(Platform::FieldReader& r) override;

    float coefficient = 0;
};

} // namespace Vorad::Configuration
