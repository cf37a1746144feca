/*
 * Ties BuffRune to MovementSpeedBuff; the base runs the buff and its timeout, and this class adds
 * named access.
 */
#pragma once

#include "Buffs/MovementSpeedBuff.h"
#include "Runes/BuffRune.h"

namespace Vorad::Runes {

// Faster movement for a while.
class MovementSpeedRune : public BuffRune<Buffs::MovementSpeedBuff> {
public:
    MovementSpeedRune(float movementSpeedCoefficient, float duration, VFX visualization)
        : BuffRune(movementSpeedCoefficient, duration, std::move(visualization)) {}

    float MovementSpeedCoefficient() const { return coefficient; }
    // nullptr before Init and again after the buff has ended or the rune was stopped.
    Buffs::MovementSpeedBuff* MovementSpeedBuff() const { return RunningBuff(); }
};

} // namespace Vorad::Runes
