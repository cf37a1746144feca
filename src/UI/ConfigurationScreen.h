#pragma once

#include <memory>
#include <vector>

#include "IUpdatable.h"
#include "Platform/AssetPath.h"
#include "Platform/Object.h"
#include "UI/ScreenBase.h"

namespace Platform::UI {
class VerticalLayoutGroup;
}
namespace Vorad::Configuration {
class PlayerConfiguration;
}

namespace Vorad::UI {

class SetPerksContainer;

// A stand-alone screen with the perk choice the player is at; a pick closes it.
class ConfigurationScreen : public ScreenBase, public IUpdatable {
public:
    class Parameters : public ScreenParameters {
    public:
        // The loadout to pick into; it must outlive the screen.
        Configuration::PlayerConfiguration* playerConfiguration = nullptr;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;
    void ShowPerks();
    void ClearPerks();

    int DisplayedNumber() const { return displayedNumber; }
    const std::vector<Platform::Ref<SetPerksContainer>>& SetPerksContainers() const { return setPerksContainers; }

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnDestroy() override;

private:
    void OnPerkChanged();

    Platform::Ref<Platform::UI::VerticalLayoutGroup> perksContainer;
    Platform::AssetPath setPerksContainerPrefab;
    std::shared_ptr<Parameters> parameters;
    std::vector<Platform::Ref<SetPerksContainer>> setPerksContainers;
    int displayedNumber = 0;
    bool registered = false;
};

} // namespace Vorad::UI
