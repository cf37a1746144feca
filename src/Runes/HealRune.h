#pragma once

#include "Runes/Rune.h"

namespace Vorad::Runes {

// Heals a share of the maximum health at once; it has no duration.
class HealRune : public Rune {
public:
    HealRune(float healCoefficient, VFX vfx) : healCoefficient(healCoefficient), vfx(std::move(vfx)) {}

    void Init(Actors::Actor* actor) override;

    float HealCoefficient() const { return healCoefficient; }

private:
    float healCoefficient = 0;
    VFX vfx;
};

} // namespace Vorad::Runes
