#pragma once

#include "Platform/Event.h"
#include "Runes/Rune.h"

namespace Vorad::Runes {

// Lends health for a while: heals up to a share of the maximum (no more than
// is missing) and takes the same back when it ends, never the last point.
class EvasionRune : public Rune {
public:
    EvasionRune(float coefficient, float duration, VFX visualization)
        : coefficient(coefficient), duration(duration), visualization(std::move(visualization)) {}
    ~EvasionRune() override;

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float Coefficient() const { return coefficient; }
    // Health lent on Init; nothing once the actor died, as the loan died with it.
    float HealValue() const { return healValue; }

private:
    void ForgetDeathWatch();

    float coefficient = 0;
    float duration = 0;
    VFX visualization;
    float healValue = 0;
    Platform::EventToken deathToken{};
};

} // namespace Vorad::Runes
