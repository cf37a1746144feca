#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "DailyRewards/DailyRewardsData.h"
#include "DailyRewards/DailyRewardsManager.h"
#include "Global.h"
#include "Platform/Engine.h"
#include "Progress/PlayerProgress.h"
#include "Startup/EnterPoint.h"
#include "TempDir.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

// The shipped game booted headless at a chosen moment of the local clock, over
// a data folder that outlives restarts, as the device's storage does.
class DailyWorld {
public:
    // 2027-03-10 10:00 local.
    static constexpr int64_t Morning = 1804672800;
    static constexpr int64_t Day = 86400;

    explicit DailyWorld(int64_t clockStart = Morning) { Start(clockStart); }

    // A new process over the same data folder.
    void Restart(int64_t clockStart) {
        engine.reset();
        Start(clockStart);
    }

    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine->Frame(engine->Options().headlessStep);
        }
        return condition();
    }
    void Seconds(float seconds) { engine->RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    static Vorad::UI::UIController* Ui() { return Vorad::UI::UIController::Instance(); }
    static bool InLobby() {
        auto* lobby = Ui()->GetScreen<Vorad::UI::LobbyScreen>();
        return lobby && lobby->IsShown() && !lobby->IsHiding() && !Ui()->GetScreen<Vorad::UI::LoadingScreen>();
    }
    bool ReachLobby() {
        return RunUntil([] { return InLobby(); });
    }
    // Start-up has run its initialisers (the lobby may still be loading).
    bool Initialized() {
        return RunUntil([] {
            const auto& log = Vorad::Startup::EnterPoint::StartupLog();
            return std::find(log.begin(), log.end(), "game initialized") != log.end();
        });
    }

    static Vorad::DailyRewards::DailyRewardsData& Data() { return Vorad::Global::PlayerProgress()->DailyRewardsData(); }
    static Vorad::DailyRewards::DailyRewardsManager& Manager() {
        return *Vorad::DailyRewards::DailyRewardsManager::Instance();
    }

    TempDir dataDir; // before the engine: the store lives here
    std::unique_ptr<Platform::Engine> engine;

private:
    void Start(int64_t clockStart) {
        Platform::EngineOptions options;
        options.headless = true;
        options.assetsRoot = VORAD_SOURCE_ASSETS;
        options.simulatedClockStart = clockStart;
        options.dataDir = dataDir.Path();
        engine = std::make_unique<Platform::Engine>(options);
        engine->Boot("Scenes/Base");
    }
};
