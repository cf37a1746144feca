#pragma once

#include <vector>

#include "Heroes/HeroLevelInfo.h"
#include "Platform/FieldReader.h"
#include "Platform/Rendering/MaterialRef.h"
#include "StaticScriptableObject.h"

namespace Vorad {

// The hero level table, and how a hero not yet unlocked looks on the stage.
class HeroesParameters : public StaticScriptableObject<HeroesParameters> {
public:
    // Row i is level i + 1; the row count is the maximum level.
    const std::vector<Heroes::HeroLevelInfo>& HeroLevelsInfo() const { return heroLevelsInfo; }

    void Serialize(Platform::FieldReader& r);

    std::vector<Heroes::HeroLevelInfo> heroLevelsInfo;
    // Replaces the team colour of a locked hero's display model; none keeps it.
    Platform::MaterialRef lockedMaterial;
};

} // namespace Vorad
