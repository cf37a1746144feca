#pragma once

#include <string>

#include "MetaSystems/EMetaSystemType.h"
#include "Platform/FieldReader.h"

namespace Vorad::MetaSystems {

// One lobby feature as the asset describes it.
class MetaSystemInfo {
public:
    EMetaSystemType Type() const { return type; }
    int LevelToUnlock() const { return levelToUnlock; }
    // Localization key of the feature's name.
    const std::string& Name() const { return name; }
    // Sprite name of the feature's icon.
    const std::string& Icon() const { return icon; }

    void Serialize(Platform::FieldReader& r);

    EMetaSystemType type = EMetaSystemType::DailyRewards;
    // Available once completedLevels >= levelToUnlock - 1.
    int levelToUnlock = 1;
    std::string name;
    std::string icon;
};

} // namespace Vorad::MetaSystems
