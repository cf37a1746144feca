#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "IUpdatable.h"
#include "Singleton.h"

namespace Vorad::UI::Lobby {

// Lets other systems show their screens over the lobby one at a time: the
// waiting entry with the highest priority runs (first come first among equals),
// and only while the lobby screen is the topmost screen.
class LobbyScreenQueueManager : public Singleton<LobbyScreenQueueManager>, public IUpdatable {
public:
    class ProcessInfo {
    public:
        std::function<void()> Callback;
        // Higher runs first.
        int Priority = 0;
        // When true the entry ends as soon as its callback has run; otherwise the
        // queue stays blocked until Release.
        bool CompleteOnStart = true;

        void Release();
        void Run();
    };

    // Ticks the queue on the late-update layer from now on; once at start-up.
    void Initialize();
    std::shared_ptr<ProcessInfo> EnqueueProcess(std::function<void()> callback, int priority, bool completeOnStart);
    // Ends the entry: the running one unblocks the queue, a waiting one is dropped.
    void ReleaseProcess(const ProcessInfo* process);
    bool IsLobbyScreenActive() const;

    const std::vector<std::shared_ptr<ProcessInfo>>& Processes() const { return processes; }
    const ProcessInfo* CurrentProcess() const { return currentProcess.get(); }

    void UpdateObject(UpdateLayer layer, float deltaTime) override;

private:
    std::vector<std::shared_ptr<ProcessInfo>> processes;
    std::shared_ptr<ProcessInfo> currentProcess;
    bool isInitialized = false;
};

} // namespace Vorad::UI::Lobby
