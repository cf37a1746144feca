#pragma once

#include <functional>
#include <vector>

#include "Platform/AssetPath.h"
#include "Platform/Component.h"
#include "Platform/Object.h"
#include "UI/EGameplayButtonSlot.h"

namespace Vorad::UI {

class GameplayButton;
class GameplayButtonSlot;

// The battle screen's row of skill buttons, placed by skills into named slots.
class GameplayButtonsController : public Platform::Component {
public:
    const std::vector<Platform::Ref<GameplayButtonSlot>>& Slots() const { return slots; }

    // A copy of the template in the first slot of that name, or none when the
    // row has no such slot.
    GameplayButton* RegisterButton(const Platform::AssetPath& buttonTemplate, EGameplayButtonSlot slot,
                                   std::function<void()> onClick);
    // Blocked buttons ignore taps.
    void SetButtonsEnabled(bool value);

    void Serialize(Platform::FieldReader& r) override;

private:
    std::vector<Platform::Ref<GameplayButtonSlot>> slots;
};

} // namespace Vorad::UI
