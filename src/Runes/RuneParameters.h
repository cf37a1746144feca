#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/FieldReader.h"

namespace Vorad::Runes {

class Rune;

// What a rune kind does, stored polymorphically by "$type": makes the effect
// for each receiver and the values its description shows.
class RuneParameters {
public:
    virtual ~RuneParameters();

    // A new effect, one per affected actor.
    virtual std::shared_ptr<Rune> GetRune() const = 0;
    // The values for the description's {0}, ...
    virtual std::vector<std::string> FormattedParameters() const = 0;

    virtual void Serialize(Platform::FieldReader& r) = 0;

protected:
    RuneParameters() = default;
    // A coefficient as a plain whole percentage: 0.25 reads as "25".
    static std::string Percentage(float value);
};

} // namespace Vorad::Runes
