#pragma once

#include <vector>

#include "MetaSystems/EMetaSystemType.h"
#include "MetaSystems/MetaSystemInfo.h"
#include "Platform/Event.h"
#include "Singleton.h"

namespace Vorad::MetaSystems {

// Announces each lobby feature once per saved record, when the player's
// progress first allows it: the announcement waits in the lobby queue.
class MetaSystemsController : public Singleton<MetaSystemsController> {
public:
    static constexpr int PresentationPriority = 500;

    ~MetaSystemsController() override;

    // Watches the lobby from now on; once at start-up.
    void Initialize();
    bool IsMetaSystemAvailable(EMetaSystemType type) const;
    // levelToUnlock - 1 of the feature's first entry; a feature the asset lacks
    // never opens.
    int GetCompletedLevelsToUnlock(EMetaSystemType type) const;
    // Queues the announcement; the feature counts as presented once shown.
    void PresentMetaSystem(const MetaSystemInfo& info);

    // Queued in this process, never cleared: the queue holds each only once.
    const std::vector<EMetaSystemType>& LaunchedProcesses() const { return launchedProcesses; }

private:
    void OnLobbyScreenActivated();

    bool isInitialized = false;
    std::vector<EMetaSystemType> launchedProcesses;
    Platform::EventToken lobbyActivated{};
};

} // namespace Vorad::MetaSystems
