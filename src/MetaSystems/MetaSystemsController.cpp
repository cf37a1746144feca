/*
 * Reacts to the lobby screen by queueing a presentation for each feature that the player's
 * completed levels have opened. Two filters hold a feature back: the saved record of presented
 * ones and the in-memory list of queued ones. The record is written only when the queued process
 * runs, so a feature still waiting when the program ends is queued again in a later run.
 */
#include "MetaSystems/MetaSystemsController.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "EventBus.h"
#include "Global.h"
#include "MetaSystems/MetaSystemsData.h"
#include "MetaSystems/MetaSystemsParameters.h"
#include "Platform/Log.h"
#include "Progress/PlayerProgress.h"
#include "UI/Lobby/LobbyScreenQueueManager.h"
#include "UI/NewMetaSystemScreen.h"
#include "UI/UIController.h"

namespace Vorad::MetaSystems {

MetaSystemsController::~MetaSystemsController() {
    // The subscribed lambda holds this, so it must be gone before the object is; without
    // Initialize there is no token to give back.
    if (isInitialized) EventBus::LobbyScreenActivated.Unsubscribe(lobbyActivated);
}

void MetaSystemsController::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    lobbyActivated = EventBus::LobbyScreenActivated.Subscribe([this] { OnLobbyScreenActivated(); });
}

int MetaSystemsController::GetCompletedLevelsToUnlock(EMetaSystemType type) const {
    const auto* parameters = Global::MetaSystemsParameters();
    const MetaSystemInfo* info = parameters ? parameters->Find(type) : nullptr;
    if (!info) {
        Platform::Log::Warning("Parameters/MetaSystemsParameters has no entry for feature ", static_cast<int>(type),
                               ": it stays locked");
        // The largest int, so the >= test in IsMetaSystemAvailable fails for any realistic level
        // count.
        return std::numeric_limits<int>::max();
    }
    // A levelToUnlock of 5 gives 4, so the feature opens with four levels completed; 1 gives 0,
    // open from the start.
    return info->LevelToUnlock() - 1;
}

bool MetaSystemsController::IsMetaSystemAvailable(EMetaSystemType type) const {
    return Global::PlayerProgress()->CompletedLevels() >= GetCompletedLevelsToUnlock(type);
}

void MetaSystemsController::PresentMetaSystem(const MetaSystemInfo& info) {
    // Noted when queued, not when shown: another lobby activation may come while the process still
    // waits.
    launchedProcesses.push_back(info.Type());
    // A copy: the asset may be replaced before the queue gets to it.
    UI::Lobby::LobbyScreenQueueManager::Instance()->EnqueueProcess(
        [info] {
            if (auto* ui = Global::UIController()) {
                auto parameters = std::make_shared<UI::NewMetaSystemScreen::Parameters>();
                parameters->MetaSystem = info;
                ui->ShowScreen<UI::NewMetaSystemScreen>(parameters);
            }
            Global::PlayerProgress()->MetaSystemsData().AddMetaSystem(info.Type());
        },
        PresentationPriority, true);
}

void MetaSystemsController::OnLobbyScreenActivated() {
    const auto* parameters = Global::MetaSystemsParameters();
    if (!parameters) return;
    const MetaSystemsData& data = Global::PlayerProgress()->MetaSystemsData();
    for (const MetaSystemInfo& info : parameters->MetaSystems()) {
        if (data.IsMetaSystemPresented(info.Type()) || !IsMetaSystemAvailable(info.Type())) continue;
        if (std::find(launchedProcesses.begin(), launchedProcesses.end(), info.Type()) != launchedProcesses.end())
            continue;
        PresentMetaSystem(info);
    }
}

} // namespace Vorad::MetaSystems
