#pragma once

#include <memory>

#include "Platform/Audio/IAudioBackend.h"

namespace Platform {

// The process's sound output: the device backend when one is installed, else
// the silent one. Ticked by the engine after rendering.
class Audio {
public:
    static IAudioBackend& Backend();
    // Installs a backend (null returns to silence); voices of the old one are dropped.
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    static bool IsSilent();
    static void SetListener(const glm::vec3& position, const glm::vec3& forward);
    static void SetPaused(bool paused);
};

} // namespace Platform
