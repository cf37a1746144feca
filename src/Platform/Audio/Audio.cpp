/*
 * Holds the one sound backend of the process and forwards calls to it. A silent backend is created
 * on first use, so callers always get a valid reference; a process reset drops the backend and the
 * next call starts again from silence.
 */
#include "Platform/Audio/Audio.h"

#include "Platform/Audio/SilentAudio.h"
#include "Platform/ProcessStatics.h"

namespace Platform {

namespace {
std::unique_ptr<IAudioBackend> g_backend;
bool g_silent = true;
const bool registered = [] {
    ProcessStatics::OnReset([] {
        g_backend.reset();
        g_silent = true;
    });
    return true;
}();
} // namespace

IAudioBackend& Audio::Backend() {
    if (!g_backend) {
        g_backend = std::make_unique<SilentAudio>();
        g_silent = true;
    }
    return *g_backend;
}

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // Must be read before the next line moves backend away.
    g_silent = !backend;
    g_backend = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

bool Audio::IsSilent() { return g_silent; }

void Audio::SetPaused(bool paused) { Backend().SetPaused(paused); }

void Audio::SetListener(const glm::vec3& position, const glm::vec3& forward) {
    Backend().SetListener(position, forward);
}

} // namespace Platform
