#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UI/ScreenBase.h"

namespace Vorad::UI {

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

private:
    std::shared_ptr<Parameters> parameters;
};

} // namespace Vorad::UI
