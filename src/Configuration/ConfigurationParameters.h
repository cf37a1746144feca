#pragma once

#include "Platform/FieldReader.h"
#include "StaticScriptableObject.h"

namespace Vorad::Configuration {

// How many perk choices a round offers and how many perks each one shows.
class ConfigurationParameters : public StaticScriptableObject<ConfigurationParameters> {
public:
    int CountPerks() const { return countPerks; }
    int CountSets() const { return countSets; }

    void Serialize(Platform::FieldReader& r);

    int countPerks = 3;
    int countSets = 3;
};

} // namespace Vorad::Configuration
