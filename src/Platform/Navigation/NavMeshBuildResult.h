#pragma once

#include <string>
#include <vector>

namespace Platform {

// What a navigation mesh build produced, or why it produced nothing.
struct NavMeshBuildResult {
    bool ok = false;
    // Why the build failed; empty when it succeeded.
    std::string error;
    // Input that was skipped (degenerate boxes and the like); the build went on.
    std::vector<std::string> warnings;
    int tiles = 0;
    int polygons = 0;

    explicit operator bool() const { return ok; }
};

} // namespace Platform
