#pragma once

#include "Runes/MovementSpeedRune.h"
#include "Runes/TimedRuneParameters.h"

namespace Vorad::Runes {

// Faster movement for the duration. (Named like the perk kind, but a rune's.)
class MovementSpeedPerkParameters : public TimedRuneParameters<MovementSpeedRune> {};

} // namespace Vorad::Runes
