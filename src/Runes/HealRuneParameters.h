#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runes/RuneParameters.h"
#include "VFX.h"

namespace Vorad::Runes {

// A heal of a share of the maximum health, at once.
class HealRuneParameters : public RuneParameters {
public:
    std::shared_ptr<Rune> GetRune() const override;
    // [coefficient as a percentage]
    std::vector<std::string> FormattedParameters() const override { return {Percentage(coefficient)}; }
    void Serialize(Platform::FieldReader& r) override;

    float coefficient = 0;
    VFX visualization;
};

} // namespace Vorad::Runes
