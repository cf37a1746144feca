#pragma once

#include <memory>
#include <string>

#include "DataBanks/DataBankItem.h"
#include "Platform/AssetPath.h"
#include "Runes/RuneParameters.h"

namespace Vorad::Runes {

// One rune kind of the catalogue: its pickup template, its HUD texts and what
// it does.
class RuneConfig : public DataBanks::DataBankItem {
public:
    bool IsEnabled() const { return isEnabled; }
    const std::string& RuneName() const { return runeName; }
    // Format text for the battle screen; {0} takes the first formatted parameter.
    const std::string& Description() const { return description; }
    // Sprite name of the HUD icon; empty for none.
    const std::string& Icon() const { return icon; }
    const Platform::AssetPath& Prefab() const { return prefab; }
    const RuneParameters* GetRuneParameters() const { return runeParameters.get(); }

    void Serialize(Platform::FieldReader& r) override;

    bool isEnabled = true;
    std::string runeName;
    // Template with a RuneObject at its root.
    Platform::AssetPath prefab;
    std::string description;
    std::string icon;
    std::shared_ptr<RuneParameters> runeParameters;
};

} // namespace Vorad::Runes
