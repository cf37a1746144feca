#pragma once

#include <memory>

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

class DamageBuff;

// More damage the more health is missing: coefficient × (1 − health fraction),
// kept up to date through an inner damage buff on every health change.
class BerserkBuff : public Buff {
public:
    explicit BerserkBuff(float coefficient) : coefficient(coefficient) {}
    ~BerserkBuff() override;

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float coefficient = 0;
    std::shared_ptr<DamageBuff> damageBuff;

private:
    void UpdateState();
    void EndDamageBuff();
};

} // namespace Vorad::Buffs
