#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Configuration/PerkParameters.h"

namespace Vorad::Configuration {

// A perk that is one buff of one coefficient, shown as a percentage.
template <class TBuff>
class CoefficientPerkParameters : public PerkParameters {
public:
    std::shared_ptr<Buffs::Buff> GetBuff() const override { return std::make_shared<TBuff>(coefficient); }
    // [coefficient as a percentage]
    std::vector<std::string> FormattedParameters() const override { return {Percentage(coefficient)}; }
    void Serialize(Platform::FieldReader& r) override {
        r("coefficient", coefficient);
        // Perks are bonuses; a negative one could drive a divisor to zero when stacked.
        if (coefficient < 0) r.FailAt(r.ChildPath("coefficient"), "must not be negative");
    }

    float coefficient = 0;
};

} // namespace Vorad::Configuration
