/*
 * Plays one clip through the current audio backend, holding the number of its running voice, where
 * 0 means none. Fields come from Serialize; Play sends them to the backend as a fresh voice, and
 * LateUpdate resends them for 3D sounds so the voice moves with its object.
 */
#include "Platform/Audio/AudioSource.h"

#include "Platform/Audio/Audio.h"
#include "Platform/FieldReader.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(AudioSource);

void AudioSource::Serialize(FieldReader& r) {
    r.Optional("clip", clipName);
    if (!clipName.empty()) {
        // Tested before loading so that the error points at the clip field of the referring asset.
        if (!AudioClip::Exists(clipName)) r.FailAt(r.ChildPath("clip"), "no sound file assets/" + clipName + ".wav");
        clip = AudioClip::Load(clipName);
    }
    r.Optional("volume", volume).Optional("pitch", pitch).Optional("loop", loop).Optional("playOnAwake", playOnAwake);
    r.Optional("spatialBlend", spatialBlend).Optional("minDistance", minDistance).Optional("maxDistance", maxDistance);
}

IAudioBackend::Voice AudioSource::MakeVoice() const {
    IAudioBackend::Voice v;
    // A plain pointer: the clip member is what keeps the sound alive on this side.
    v.clip = clip.get();
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    v.spatialBlend = spatialBlend;
    v.minDistance = minDistance;
    v.maxDistance = maxDistance;
    v.position = transform()->Position();
    v.music = music;
    return v;
}

void AudioSource::Start() {
    EnablePhase(FramePhase::LateUpdate);
    // A voice already started by an earlier Play call is left running instead of being restarted.
    if (playOnAwake && voice == 0) Play();
}

void AudioSource::Play() {
    // One voice per source: playing again cuts off the previous one, even when there is no clip to
    // start.
    Stop();
    if (!clip) return;
    voice = Audio::Backend().Start(MakeVoice());
}

void AudioSource::Stop() {
    if (voice != 0) Audio::Backend().Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const { return voice != 0 && Audio::Backend().IsPlaying(voice); }

void AudioSource::OnFramePhase(FramePhase phase, float) {
    // 3D voices follow their object.
    if (phase == FramePhase::LateUpdate && voice != 0 && spatialBlend > 0) Audio::Backend().Update(voice, MakeVoice());
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace Platform
