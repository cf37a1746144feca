/*
 * Defines the rune kinds' shared destructor and the percentage text for their descriptions.
 */
#include "Runes/RuneParameters.h"

#include "Extensions.h"

namespace Vorad::Runes {

RuneParameters::~RuneParameters() = default;

std::string RuneParameters::Percentage(float value) { return std::to_string(Extensions::ToPercentages(value)); }

} // namespace Vorad::Runes
