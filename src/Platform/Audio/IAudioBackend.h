#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace Platform {

class AudioClip;

// What a sound device does for the audio sources. The silent backend keeps only
// the timing; the device backend mixes the sound.
class IAudioBackend {
public:
    struct Voice {
        const AudioClip* clip = nullptr;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        // 0 flat, 1 placed in the world with linear roll-off between the distances.
        float spatialBlend = 0;
        float minDistance = 1;
        float maxDistance = 500;
        glm::vec3 position{0};
        bool music = false;
    };

    virtual ~IAudioBackend() = default;
    // Returns a voice id (0 when it could not play).
    virtual uint64_t Start(const Voice& voice) = 0;
    virtual void Update(uint64_t id, const Voice& voice) = 0;
    virtual void Stop(uint64_t id) = 0;
    virtual bool IsPlaying(uint64_t id) const = 0;
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward) = 0;
    // Once per frame, with the unscaled delta.
    virtual void Tick(float deltaTime) = 0;
    // Holds every voice where it is (the window lost focus) and lets them go on.
    virtual void SetPaused(bool) {}
};

} // namespace Platform
