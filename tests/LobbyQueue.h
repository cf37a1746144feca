#pragma once

#include "TestWorld.h"
#include "UI/DailyRewardsPopup.h"
#include "UI/Lobby/LobbyScreenQueueManager.h"
#include "UI/LobbyScreen.h"
#include "UI/NewMetaSystemScreen.h"
#include "UI/UIController.h"

// A first start queues the feature announcement and the daily-rewards pop-up over
// the lobby. Tests about something else take them away at once: true once the
// lobby is on top with nothing left to show.
inline bool SettleLobbyQueue(TestWorld& world) {
    return world.RunUntil([] {
        auto* ui = Vorad::UI::UIController::Instance();
        if (!ui) return false;
        if (auto* screen = ui->GetScreen<Vorad::UI::NewMetaSystemScreen>()) ui->DestroyScreen(screen);
        if (auto* screen = ui->GetScreen<Vorad::UI::DailyRewardsPopup>()) ui->DestroyScreen(screen);
        auto* queue = Vorad::UI::Lobby::LobbyScreenQueueManager::Instance();
        auto* lobby = ui->GetScreen<Vorad::UI::LobbyScreen>();
        return lobby && lobby->IsShown() && ui->IsLobbyScreenActive() && queue->Processes().empty() &&
               !queue->CurrentProcess();
    });
}
