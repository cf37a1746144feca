#pragma once

#include "Runes/DamageRune.h"
#include "Runes/TimedRuneParameters.h"

namespace Vorad::Runes {

// More damage for the duration.
class DamageRuneParameters : public TimedRuneParameters<DamageRune> {};

} // namespace Vorad::Runes
