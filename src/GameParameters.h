#pragma once

#include <string>
#include <vector>

#include "Platform/FieldReader.h"
#include "Platform/Rendering/MaterialRef.h"
#include "StaticScriptableObject.h"

namespace Vorad {

// Round and roster settings; the values in brackets of the design are the
// construction defaults here.
class GameParameters : public StaticScriptableObject<GameParameters> {
public:
    int minChampion = 5;
    int maxChampion = 8;
    int maxReviveCount = 2;
    int roundDuration = 300;
    float championReviveTime = 10;
    std::vector<std::string> memberNames;
    // Looks of teams 1, 2, ...; never empty once loaded.
    std::vector<Platform::MaterialRef> teamMaterials;

    // teamMaterials[(teamID - 1) mod count], the modulo never negative: team 0 gets
    // the last material, team -1 the one before it. Empty only when the list is.
    Platform::MaterialRef TeamMaterial(int teamID) const;

    void Serialize(Platform::FieldReader& r);
};

} // namespace Vorad
