#pragma once

#include "Runes/EvasionRune.h"
#include "Runes/TimedRuneParameters.h"

namespace Vorad::Runes {

// Health lent for the duration and taken back after.
class DamageAbsorptionRuneParameters : public TimedRuneParameters<EvasionRune> {};

} // namespace Vorad::Runes
