#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IUpdatable.h"
#include "Platform/Object.h"
#include "Platform/Tween/TweenHandle.h"
#include "UI/ScreenBase.h"

namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI

namespace Vorad::UI {

class ConnectionPanel;

// The search for opponents before a round: draws how many rivals there are and
// their names, shows them connecting one by one, and when the countdown runs
// out hands the names on and hides.
class OpponentsScreen : public ScreenBase, public IUpdatable {
public:
    class Parameters : public ScreenParameters {
    public:
        // Called once, with every drawn rival name, when the countdown ends.
        std::function<void(const std::vector<std::string>&)> TimerEnded;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;
    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

    // Clock seconds left; below 0 once the search is over.
    int64_t RemainingTime() const;
    int64_t WaitDuration() const { return waitDuration; }
    int MinPlayers() const { return minPlayers; }
    int MaxPlayers() const { return maxPlayers; }
    // The player included.
    int CurrentPlayers() const { return currentPlayers; }
    const std::vector<std::string>& PlayerNames() const { return playerNames; }
    ConnectionPanel* Panel() const;
    Platform::UI::Image* ProgressImage() const;

protected:
    void OnDestroy() override;

private:
    Platform::Routine ConnectPlayer(float delay);
    void UpdatePlayers();
    void StopSearch();

    Platform::Ref<Platform::UI::Text> playersCountText;
    Platform::Ref<Platform::UI::Text> timerText;
    Platform::Ref<ConnectionPanel> connectionPanel;
    Platform::Ref<Platform::UI::Image> progressImage;
    int64_t waitDuration = 9;

    std::shared_ptr<Parameters> parameters;
    int minPlayers = 0;
    int maxPlayers = 0;
    int currentPlayers = 1;
    int64_t startTime = 0;
    std::vector<std::string> playerNames;
    Platform::TweenHandle fillTween;
    std::vector<Platform::RoutineHandle> playerCoroutines;
    bool registered = false;
    bool timerEnded = false;
};

} // namespace Vorad::UI
