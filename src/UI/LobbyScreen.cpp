#include "UI/LobbyScreen.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(LobbyScreen);

void LobbyScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    parameters = std::dynamic_pointer_cast<Parameters>(value);
}

void LobbyScreen::StartGame(std::vector<std::string> playerNames) {
    auto keep = parameters;
    OnHidden.Subscribe(this, [keep, names = std::move(playerNames)] {
        if (keep && keep->OnStartGame) keep->OnStartGame(names);
    });
    Hide();
}

} // namespace Vorad::UI
