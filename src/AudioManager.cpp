/*
 * Plays sounds and music through emitters, each a new game object with its own audio source. Both
 * paths go through CreateEmitter, which sets the source up without starting it; Play and PlayMusic
 * then start it if their switch is on. The switches are read from the player's progress in Start
 * and written back when changed.
 */
#include "AudioManager.h"

#include <algorithm>

#include "GeneralParameters.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/GameObject.h"
#include "Platform/Random.h"
#include "Platform/TimedDestroy.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Progress/PlayerProgress.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(AudioManager);

void AudioManager::Awake() { instance = this; }

void AudioManager::OnDestroy() {
    // A later manager may already hold the slot; its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void AudioManager::Start() {
    auto* progress = Progress::PlayerProgress::Instance();
    isSoundsEnabled = progress->IsSoundsEnabled();
    isMusicEnabled = progress->IsMusicEnabled();
}

Platform::AudioSource* AudioManager::CreateEmitter(SoundConfig& entry, Platform::Transform* parent) {
    // Vibration belongs to the sound, not to the speaker: it plays even when sounds are off.
    if (entry.UseHaptic()) Platform::Haptics::Play(entry.HapticPreset());
    const Platform::AudioClip* clip = entry.NextClip();
    if (!clip) return nullptr;
    Platform::GameObject* object = Platform::GameObject::Create(entry.Name(), parent);
    if (!object) return nullptr;
    auto* source = object->AddComponent<Platform::AudioSource>();
    // NextClip gives a bare pointer, while the source wants the owning handle, so the list is
    // searched for the matching entry.
    for (auto& c : entry.SoundList())
        if (c.get() == clip) source->SetClip(c);
    source->volume = entry.Volume();
    // Playback is started by the caller, once the switches are known.
    source->playOnAwake = false;
    // A spread of 0.1 gives a pitch between 0.9 and 1.1; zero leaves the source's own pitch.
    if (entry.RandomPitch() > 0) source->pitch = 1 + Platform::Random::Range(-entry.RandomPitch(), entry.RandomPitch());
    source->spatialBlend = entry.Is3D() ? 1.0f : 0.0f;
    source->minDistance = entry.MinDistance();
    source->maxDistance = entry.MaxDistance();
    return source;
}

Platform::AudioSource* AudioManager::Play(const SoundID& sound) { return Play(sound, transform()); }

Platform::AudioSource* AudioManager::Play(const SoundID& sound, Platform::Transform* parent) {
    SoundConfig* entry = sound.Item();
    if (!entry) return nullptr;
    Platform::AudioSource* source = CreateEmitter(*entry, parent ? parent : transform());
    if (!source) return nullptr;
    source->loop = entry->IsLooped();
    // With sounds off the emitter is still made and returned silent, so callers get the same
    // object either way.
    if (isSoundsEnabled) source->Play();
    // A looped emitter belongs to the caller.
    // A lower pitch plays the clip for longer: cut at the clip's own length, its tail would be lost.
    if (!entry->IsLooped())
        Platform::TimedDestroy::Attach(source->gameObject(), source->Clip()->Length() / std::max(source->pitch, 0.01f));
    return source;
}

void AudioManager::PlayMusic(const SoundID& sound) {
    StopMusic();
    // Remembered before the entry is looked up and whatever the switch says, so turning music on
    // later can start the track that was asked for meanwhile.
    lastPlayedMusic = sound;
    SoundConfig* entry = sound.Item();
    if (!entry) return;
    Platform::AudioSource* source = CreateEmitter(*entry, transform());
    if (!source) return;
    source->loop = true;
    source->music = true;
    if (isMusicEnabled) source->Play();
    // Kept even when the music is off and the source silent, so StopMusic can remove it.
    currentMusicObject = source->gameObject();
}

void AudioManager::PlayMainMusic() {
    if (auto* p = GeneralParameters::Instance()) PlayMusic(p->menuMusic);
}

void AudioManager::PlayGameplayMusic() {
    if (auto* p = GeneralParameters::Instance()) PlayMusic(p->gameplayMusic);
}

void AudioManager::PlayCustomMusic(const SoundID& music) {
    if (music.IsValid()) PlayMusic(music);
}

void AudioManager::StopMusic() {
    // Destroyed at once, not at the end of the frame, so the old track is gone before PlayMusic
    // creates the next.
    if (auto* object = currentMusicObject.Get()) Platform::DestroyImmediate(object);
    currentMusicObject.Reset();
}

void AudioManager::SetSoundsEnabled(bool value) {
    isSoundsEnabled = value;
    Progress::PlayerProgress::Instance()->SetSoundEnabled(value);
}

void AudioManager::SetMusicEnabled(bool value) {
    StopMusic();
    isMusicEnabled = value;
    Progress::PlayerProgress::Instance()->SetMusicEnabled(value);
    // StopMusic above leaves lastPlayedMusic alone, which lets the track restart here from its
    // beginning. The switch must be set first, since PlayMusic reads it.
    if (value && lastPlayedMusic.IsValid()) PlayMusic(lastPlayedMusic);
}

} // namespace Vorad
