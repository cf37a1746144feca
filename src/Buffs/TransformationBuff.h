#pragma once

#include "Buffs/Buff.h"

namespace Vorad::Buffs {

// A bigger (or smaller) body: adds to the body pivot's scale on every axis.
class TransformationBuff : public Buff {
public:
    explicit TransformationBuff(float transformationAdditional) : transformationAdditional(transformationAdditional) {}

    void Init(Actors::Actor* actor) override;
    void Stop() override;

    float transformationAdditional = 0;
};

} // namespace Vorad::Buffs
