#pragma once

namespace Vorad::UI {

class GameplayButtonsController;

// The battle screen as skills see it: only its button slots.
class IGameplayScreen {
public:
    virtual ~IGameplayScreen() = default;
    virtual ::Vorad::UI::GameplayButtonsController* GameplayButtonsController() const = 0;
};

} // namespace Vorad::UI
