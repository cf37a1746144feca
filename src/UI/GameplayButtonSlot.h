#pragma once

#include <functional>

#include "Platform/AssetPath.h"
#include "Platform/Component.h"
#include "Platform/Object.h"
#include "UI/EGameplayButtonSlot.h"

namespace Vorad::UI {

class GameplayButton;

// One named place of the skill button row; spawned buttons become its children.
class GameplayButtonSlot : public Platform::Component {
public:
    EGameplayButtonSlot Slot() const { return slot; }
    GameplayButton* SpawnedButton() const { return spawnedButton.Get(); }

    // A copy of the template under this slot with onClick on its Click; none
    // (and a log line) when the template is not a gameplay button.
    GameplayButton* SpawnButton(const Platform::AssetPath& buttonTemplate, std::function<void()> onClick);

    void Serialize(Platform::FieldReader& r) override;

private:
    EGameplayButtonSlot slot = EGameplayButtonSlot::Slot1;
    Platform::Ref<GameplayButton> spawnedButton;
};

} // namespace Vorad::UI
