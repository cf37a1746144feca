#pragma once

#include <string>
#include <vector>

#include "Platform/FieldReader.h"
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

    void Serialize(Platform::FieldReader& r);
};

} // namespace Vorad
