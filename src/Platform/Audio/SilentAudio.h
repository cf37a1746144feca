#pragma once

#include <unordered_map>

#include "Platform/Audio/IAudioBackend.h"

namespace Platform {

// No device: voices only keep time, so a non-looping voice ends after its clip's
// length divided by its pitch, as it would on a device.
class SilentAudio final : public IAudioBackend {
public:
    uint64_t Start(const Voice& voice) override;
    void Update(uint64_t id, const Voice& voice) override;
    void Stop(uint64_t id) override;
    bool IsPlaying(uint64_t id) const override;
    void SetListener(const glm::vec3&, const glm::vec3&) override {}
    void Tick(float deltaTime) override;
    size_t PlayingCount() const { return voices_.size(); }

private:
    struct Playing {
        Voice voice;
        double remaining = 0;
    };
    std::unordered_map<uint64_t, Playing> voices_;
    uint64_t next_ = 1;
};

} // namespace Platform
