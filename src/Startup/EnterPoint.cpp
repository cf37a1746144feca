/*
 * Brings the game up in a fixed order and notes the name of each step in a list that outlives the
 * component. Awake applies the settings, Start passes InitializeGame to the loading screen as a
 * callback, and InitializeGame sets up the services, announces that they are ready and destroys
 * its own object.
 */
#include "Startup/EnterPoint.h"

#include <string>
#include <vector>

#include "DailyRewards/DailyRewardsManager.h"
#include "EventBus.h"
#include "GeneralParameters.h"
#include "MetaSystems/MetaSystemsController.h"
#include "Platform/GameObject.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Time.h"
#include "Platform/TypeRegistry.h"
#include "Progress/PlayerProgress.h"
#include "TimeManager.h"
#include "UI/Lobby/LobbyScreenQueueManager.h"
#include "UI/UIController.h"

namespace Vorad::Startup {

PLATFORM_REGISTER_COMPONENT(EnterPoint);

namespace {
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    // The static initializer registers the reset hook on the first call only, so the list is
    // emptied at a reset without piling up hooks.
    static const bool reset = [] {
        Platform::ProcessStatics::OnReset([] { Steps().clear(); });
        return true;
    }();
    (void)reset;
    return steps;
}

void Step(const char* name) {
    Steps().emplace_back(name);
    Platform::Log::Debug("start-up: ", name);
}
} // namespace

const std::vector<std::string>& EnterPoint::StartupLog() { return Steps(); }

void EnterPoint::Awake() {
    // There is no in-game console; debug mode turns on the detailed log instead.
    if (auto* general = GeneralParameters::Instance(); general && general->isDebugMode) {
        // Set before Step runs, so that this step's own debug line is logged at the new level.
        Platform::Log::SetLevel(Platform::LogLevel::Debug);
        Step("debug log");
    }
    Platform::Time::SetTargetFrameRate(60);
    Step("frame rate");
    Platform::Localization::Load();
    Step("localization");
}

void EnterPoint::Start() {
    Step("loading screen");
    // The callback holds a bare this, so the component must still exist when the loading screen
    // runs it.
    if (auto* ui = UI::UIController::Instance()) ui->ShowLoadingScreen([this] { InitializeGame(); });
}

void EnterPoint::InitializeGame() {
    // The record first: the clock's offset is read after it, as on every start.
    Progress::PlayerProgress::Initialize();
    Step("player progress");
    TimeManager::Initialize();
    Step("game clock");
    UI::Lobby::LobbyScreenQueueManager::Instance()->Initialize();
    Step("lobby screen queue");
    DailyRewards::DailyRewardsManager::Instance()->Initialize();
    Step("daily rewards");
    MetaSystems::MetaSystemsController::Instance()->Initialize();
    Step("meta systems");
    Step("game initialized");
    Platform::Log::Info("game initialized");
    // Raised after the services above are set up, so listeners can rely on them.
    EventBus::GameInitialized.Raise();
    Platform::Destroy(gameObject());
}

} // namespace Vorad::Startup
