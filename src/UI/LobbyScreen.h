#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Object.h"
#include "UI/ScreenBase.h"

namespace Vorad::UI {

class ButtonUI;

// The lobby: its parameters carry the start of a round with the rival names.
class LobbyScreen : public ScreenBase {
public:
    class Parameters : public ScreenParameters {
    public:
        std::function<void(const std::vector<std::string>&)> OnStartGame;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    // Hides the lobby and, once hidden, starts the round with these rivals.
    void StartGame(std::vector<std::string> playerNames);
    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnDestroy() override;

private:
    // Opens the opponents search, whose end starts the game.
    void OnStartClicked();

    Platform::Ref<ButtonUI> startButton;
    std::shared_ptr<Parameters> parameters;
    bool subscribed = false;
};

} // namespace Vorad::UI
