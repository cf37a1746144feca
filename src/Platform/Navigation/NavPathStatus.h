#pragma once

namespace Platform {

enum class NavPathStatus {
    Complete = 0, // the path ends at the requested point
    Partial = 1,  // the point cannot be reached; the path ends as near to it as the mesh allows
    Invalid = 2,  // no path
};

} // namespace Platform
