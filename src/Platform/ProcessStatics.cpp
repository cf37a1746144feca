#include "Platform/ProcessStatics.h"

#include <vector>

namespace Platform {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void ProcessStatics::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ProcessStatics::ResetAll() {
    // Newest first, like destruction order. A copy: a reset may register another.
    const auto resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

} // namespace Platform
