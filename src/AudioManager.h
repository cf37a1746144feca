/*
 * Gives the game one point for playing sounds and switching music. Sounds may overlap, each on its
 * own emitter, while a new track replaces the one before it.
 */
#pragma once

#include "Platform/Component.h"
#include "SoundID.h"

namespace Platform {
class AudioSource;
class GameObject;
class Transform;
} // namespace Platform

namespace Vorad {

// Plays every sound and the one music track; the sound and music switches
// live in the player record.
class AudioManager : public Platform::Component {
public:
    static AudioManager* Instance() { return instance; }

    // Returns null when the sound has no entry or no clip. An emitter that is not looped destroys
    // itself after the clip, so do not keep the bare pointer.
    Platform::AudioSource* Play(const SoundID& sound);
    Platform::AudioSource* Play(const SoundID& sound, Platform::Transform* parent);

    void PlayMainMusic();
    void PlayGameplayMusic();
    void PlayCustomMusic(const SoundID& music);
    void StopMusic();

    void SetSoundsEnabled(bool value);
    void SetMusicEnabled(bool value);
    bool IsSoundsEnabled() const { return isSoundsEnabled; }
    bool IsMusicEnabled() const { return isMusicEnabled; }
    Platform::GameObject* CurrentMusicObject() const { return currentMusicObject.Get(); }
    const SoundID& LastPlayedMusic() const { return lastPlayedMusic; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::AudioSource* CreateEmitter(SoundConfig& entry, Platform::Transform* parent);
    void PlayMusic(const SoundID& sound);

    // Null before Awake and again after OnDestroy, so callers outside that span must check.
    static inline AudioManager* instance = nullptr;
    bool isSoundsEnabled = true;
    bool isMusicEnabled = true;
    // Outlives StopMusic, so that music can resume when switched on again.
    SoundID lastPlayedMusic;
    Platform::Ref<Platform::GameObject> currentMusicObject;
};

} // namespace Vorad
