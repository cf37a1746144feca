/*
 * Runs queued lobby screens one at a time. Entries wait in a list until an update finds the lobby
 * active and nothing running; the chosen one then becomes the current process and blocks the rest
 * until it is released.
 */
#include "UI/Lobby/LobbyScreenQueueManager.h"

#include <algorithm>

#include "UI/UIController.h"
#include "UpdateSystem.h"

namespace Vorad::UI::Lobby {

void LobbyScreenQueueManager::ProcessInfo::Release() { LobbyScreenQueueManager::Instance()->ReleaseProcess(this); }

void LobbyScreenQueueManager::ProcessInfo::Run() {
    if (Callback) Callback();
    // If the callback has already released the entry, this second release finds nothing and
    // changes nothing.
    if (CompleteOnStart) Release();
}

void LobbyScreenQueueManager::Initialize() {
    // A repeated call must not register for updates again.
    if (isInitialized) return;
    isInitialized = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::LateUpdate);
}

std::shared_ptr<LobbyScreenQueueManager::ProcessInfo>
LobbyScreenQueueManager::EnqueueProcess(std::function<void()> callback, int priority, bool completeOnStart) {
    auto process = std::make_shared<ProcessInfo>();
    process->Callback = std::move(callback);
    process->Priority = priority;
    process->CompleteOnStart = completeOnStart;
    // Only stored here; the callback runs in a later UpdateObject.
    processes.push_back(process);
    return process;
}

void LobbyScreenQueueManager::ReleaseProcess(const ProcessInfo* process) {
    if (!process) return;
    // Entries are matched by address, so two with equal contents stay distinct.
    if (currentProcess.get() == process) {
        currentProcess.reset();
        return;
    }
    std::erase_if(processes, [process](const auto& p) { return p.get() == process; });
}

bool LobbyScreenQueueManager::IsLobbyScreenActive() const {
    const auto* ui = UIController::Instance();
    return ui && ui->IsLobbyScreenActive();
}

void LobbyScreenQueueManager::UpdateObject(UpdateLayer, float) {
    if (!IsLobbyScreenActive() || currentProcess || processes.empty()) return;
    // The first of the highest priority: max_element keeps the earliest of equals.
    auto best = std::max_element(processes.begin(), processes.end(),
                                 [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
    // Held here too: the callback may release the entry or enqueue others.
    std::shared_ptr<ProcessInfo> process = *best;
    // Current before it runs, so a release from inside the callback finds it here. It also leaves
    // the list first, because an enqueue in the callback could move the elements and invalidate
    // the iterator.
    currentProcess = process;
    processes.erase(best);
    process->Run();
}

} // namespace Vorad::UI::Lobby
