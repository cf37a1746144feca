#pragma once

#include <functional>

namespace Platform {

// Process-lifetime state (singletons, static instances, global events) registers a
// reset here. An engine shutdown runs them, so each test world starts as a new
// process would.
class ProcessStatics {
public:
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

} // namespace Platform
