/*
 * Component that ties a shared, read-only clip to the settings a backend voice is started with.
 * Apart from playOnAwake, each public setting has a namesake with the same default in
 * IAudioBackend::Voice, so the two sets of defaults need to change together.
 */
#pragma once

#include <memory>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/IAudioBackend.h"
#include "Platform/Component.h"

namespace Platform {

// Plays one clip from its object's position (3D) or flat (2D).
class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<const AudioClip> value) { clip = std::move(value); }
    const AudioClip* Clip() const { return clip.get(); }

    void Play();
    void Stop();
    bool IsPlaying() const;

    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool music = false;

    void Serialize(FieldReader& r) override;
    void OnFramePhase(FramePhase phase, float deltaTime) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    IAudioBackend::Voice MakeVoice() const;
    std::shared_ptr<const AudioClip> clip;
    std::string clipName;
    // 0 stands for no voice, the value IAudioBackend::Start returns when it could not play.
    uint64_t voice = 0;
};

} // namespace Platform
