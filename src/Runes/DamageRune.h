/*
 * Ties BuffRune to DamageBuff; starting, timing and ending the buff are all left to the base.
 */
#pragma once

#include "Buffs/DamageBuff.h"
#include "Runes/BuffRune.h"

namespace Vorad::Runes {

// More damage for a while.
class DamageRune : public BuffRune<Buffs::DamageBuff> {
public:
    DamageRune(float damageCoefficient, float duration, VFX visualization)
        : BuffRune(damageCoefficient, duration, std::move(visualization)) {}

    float DamageCoefficient() const { return coefficient; }
    // nullptr before Init and again once the buff has ended.
    Buffs::DamageBuff* DamageBuff() const { return RunningBuff(); }
};

} // namespace Vorad::Runes
