#pragma once

#include <vector>

#include "Heroes/HeroLevelInfo.h"
#include "Platform/FieldReader.h"
#include "StaticScriptableObject.h"

namespace Vorad {

// The hero level table. The material for locked heroes joins with rendering.
class HeroesParameters : public StaticScriptableObject<HeroesParameters> {
public:
    // Row i is level i + 1; the row count is the maximum level.
    const std::vector<Heroes::HeroLevelInfo>& HeroLevelsInfo() const { return heroLevelsInfo; }

    void Serialize(Platform::FieldReader& r);

    std::vector<Heroes::HeroLevelInfo> heroLevelsInfo;
};

} // namespace Vorad
