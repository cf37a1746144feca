/*
 * Turns a coefficient into the text of a whole number, without a percent sign.
 */
#include "Configuration/PerkParameters.h"

#include "Extensions.h"

namespace Vorad::Configuration {

PerkParameters::~PerkParameters() = default;

std::string PerkParameters::Percentage(float value) { return std::to_string(Extensions::ToPercentages(value)); }

} // namespace Vorad::Configuration
