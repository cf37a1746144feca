#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Runes/RuneParameters.h"
#include "VFX.h"

namespace Vorad::Runes {

// A rune kind of one coefficient that lasts a while, shown on the actor.
template <class TRune>
class TimedRuneParameters : public RuneParameters {
public:
    std::shared_ptr<Rune> GetRune() const override {
        return std::make_shared<TRune>(coefficient, duration, visualization);
    }
    // [coefficient as a percentage]
    std::vector<std::string> FormattedParameters() const override { return {Percentage(coefficient)}; }

    void Serialize(Platform::FieldReader& r) override {
        r("coefficient", coefficient)("duration", duration).Optional("visualization", visualization);
        if (!(coefficient >= 0) || !std::isfinite(coefficient))
            r.FailAt(r.ChildPath("coefficient"), "must be a number, 0 or more");
        // Without a time the effect would never be taken back.
        if (!(duration > 0) || !std::isfinite(duration))
            r.FailAt(r.ChildPath("duration"), "must be a number of seconds above 0");
    }

    float coefficient = 0;
    float duration = 0;
    VFX visualization;
};

} // namespace Vorad::Runes
