#pragma once

#include "Platform/Object.h"
#include "UI/IGameplayScreen.h"
#include "UI/ScreenBase.h"

namespace Vorad::UI {
class GameplayButtonsController;
}

namespace SkillTests {

// A battle screen reduced to its skill button row, so skills can be tried
// without the rest of the battle HUD.
class BattleScreenStandIn : public Vorad::UI::ScreenBase, public Vorad::UI::IGameplayScreen {
public:
    Vorad::UI::GameplayButtonsController* GameplayButtonsController() const override { return buttons.Get(); }
    void Serialize(Platform::FieldReader& r) override;

    // Builds one under the base scene's screens and shows it.
    static BattleScreenStandIn* Show();

private:
    Platform::Ref<Vorad::UI::GameplayButtonsController> buttons;
};

} // namespace SkillTests
