#pragma once

#include <string>
#include <vector>

#include "Platform/Component.h"

namespace Vorad::Startup {

// Runs start-up once: settings on creation, the loading screen on the first
// frame, then the services in their fixed order and GameInitialized.
class EnterPoint : public Platform::Component {
public:
    // Steps of start-up in the order they ran (for the log and tests).
    static const std::vector<std::string>& StartupLog();

protected:
    void Awake() override;
    void Start() override;

private:
    void InitializeGame();
};

} // namespace Vorad::Startup
