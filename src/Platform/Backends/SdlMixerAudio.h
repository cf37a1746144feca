#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/IAudioBackend.h"

// Kept opaque so that code outside the backends never sees SDL headers.
struct Mix_Chunk;

namespace Platform {

// The sound device through SDL2_mixer: every voice is a mixer channel. Volume and
// the linear roll-off from the listener set the channel's volume, the listener's
// right and left its panning; pitch plays a resampled copy of the clip, made once
// per clip and pitch step, so steady play allocates nothing.
class SdlMixerAudio final : public IAudioBackend {
public:
    // Null with a one-line reason in error when no audio device opens.
    static std::unique_ptr<SdlMixerAudio> Open(std::string& error, int channels = 32);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    uint64_t Start(const Voice& voice) override;
    void Update(uint64_t id, const Voice& voice) override;
    void Stop(uint64_t id) override;
    bool IsPlaying(uint64_t id) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward) override;
    void Tick(float deltaTime) override;

    void SetPaused(bool paused) override;
    // The SDL audio driver in use, for the start-up log.
    const std::string& DriverName() const { return driver_; }
    // Pitch steps are this fine: 1% keeps variants few and the change unheard.
    static constexpr float kPitchStep = 0.01f;
    // The device's sample rate, and how many decoded chunks are cached (tests).
    int DeviceRate() const { return rate_; }
    size_t CachedChunkCount() const;
    // The chunk a voice would play, decoded and resampled as needed (tests).
    const Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);

private:
    struct Channel {
        uint64_t id = 0;
        Voice voice;
        // Panning last given to the mixer; 255/255 is none.
        uint8_t left = 255, right = 255;
    };
    struct Resampled {
        std::vector<unsigned char> samples;
        Mix_Chunk* chunk = nullptr;
    };
    struct Clip {
        Mix_Chunk* decoded = nullptr;
        bool failed = false;
        std::map<int, Resampled> pitched;
    };

    SdlMixerAudio() = default;
    void Apply(int channel);
    Clip* Decoded(const AudioClip& clip);
    int ChannelOf(uint64_t id) const;

    bool open_ = false;
    int rate_ = 0;
    int deviceChannels_ = 0;
    bool canResample_ = false;
    bool paused_ = false;
    std::string driver_;
    std::vector<Channel> channels_;
    std::map<std::string, Clip> clips_;
    glm::vec3 listenerPosition_{0};
    glm::vec3 listenerForward_{0, 0, 1};
    uint64_t next_ = 1;
};

} // namespace Platform
