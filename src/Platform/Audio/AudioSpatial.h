#pragma once

#include <glm/glm.hpp>

#include "Platform/Audio/IAudioBackend.h"

namespace Platform {

// How loud and how far left or right a voice sounds from the listener. Kept
// apart from any device so the arithmetic is the same in every backend.
class AudioSpatial {
public:
    struct Mix {
        // Times the voice's own volume, 0..1.
        float gain = 1;
        // -1 fully left, 0 centre, 1 fully right.
        float pan = 0;
    };

    // Linear roll-off: full below minDistance, silent from maxDistance on.
    static float LinearRollOff(float distance, float minDistance, float maxDistance);
    // Blends the flat and the placed sound by the voice's spatialBlend.
    static Mix For(const IAudioBackend::Voice& voice, const glm::vec3& listenerPosition,
                   const glm::vec3& listenerForward);
};

} // namespace Platform
