#pragma once

#include "Platform/FieldReader.h"

namespace Vorad::Heroes {

// One row of the hero level table: row i is level i + 1.
class HeroLevelInfo {
public:
    // Total experience at which this level is reached.
    int RequiredExperience() const { return requiredExperience; }
    // Improvement points granted on arriving at this level.
    int CountImprovementPoints() const { return countImprovementPoints; }

    void Serialize(Platform::FieldReader& r);

    int requiredExperience = 0;
    int countImprovementPoints = 0;
};

} // namespace Vorad::Heroes
