#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/FieldReader.h"

namespace Vorad::Buffs {
class Buff;
}

namespace Vorad::Configuration {

// The effect of a perk, stored polymorphically by "$type": builds the buff the
// perk grants and the values its description text shows.
class PerkParameters {
public:
    virtual ~PerkParameters();

    // A fresh buff with the values as they are now; each call makes a new one.
    virtual std::shared_ptr<Buffs::Buff> GetBuff() const = 0;
    // The values for the description's {0}, {1}, ... placeholders, built anew each call.
    virtual std::vector<std::string> FormattedParameters() const = 0;

    virtual void Serialize(Platform::FieldReader& r) = 0;

protected:
    PerkParameters() = default;
    // A coefficient as a whole percentage: 0.125 reads as "12", halves to even.
    static std::string Percentage(float value);
};

} // namespace Vorad::Configuration
