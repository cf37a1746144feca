#include "UI/LobbyScreen.h"

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "UI/ButtonUI.h"
#include "UI/OpponentsScreen.h"
#include "UI/UIController.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(LobbyScreen);

void LobbyScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r.Optional("startButton", startButton);
}

void LobbyScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    if (auto* button = startButton.Get(); button && !subscribed) {
        button->Clicked.Subscribe(this, &LobbyScreen::OnStartClicked);
        subscribed = true;
    }
}

void LobbyScreen::OnStartClicked() {
    auto* ui = UIController::Instance();
    if (!ui || IsHiding()) return;
    auto search = std::make_shared<OpponentsScreen::Parameters>();
    search->TimerEnded = [lobby = Platform::Ref<LobbyScreen>(this)](const std::vector<std::string>& names) {
        if (lobby) lobby->StartGame(names);
    };
    ui->ShowScreen<OpponentsScreen>(search);
}

void LobbyScreen::OnDestroy() {
    if (subscribed && startButton) startButton->Clicked.Unsubscribe(this, &LobbyScreen::OnStartClicked);
}

void LobbyScreen::StartGame(std::vector<std::string> playerNames) {
    auto keep = parameters;
    OnHidden.Subscribe(this, [keep, names = std::move(playerNames)] {
        if (keep && keep->OnStartGame) keep->OnStartGame(names);
    });
    Hide();
}

} // namespace Vorad::UI
