#pragma once

#include <glm/glm.hpp>

namespace Platform {

// One recorded position of a trail.
struct TrailPoint {
    glm::vec3 position{0.0f};
    // Scaled game time (Time::TimeSinceStart) when it was recorded.
    double time = 0;
    // Not joined to the point before it: emitting had stopped in between.
    bool startsStrip = false;
};

} // namespace Platform
