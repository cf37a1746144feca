/*
 * Forwards playback to the audio manager and returns its source, or null when the id is invalid or
 * no manager exists.
 */
#include "SoundID.h"

#include "AudioManager.h"

namespace Vorad {

Platform::AudioSource* SoundID::Play() const {
    if (!IsValid() || !AudioManager::Instance()) return nullptr;
    return AudioManager::Instance()->Play(*this);
}

Platform::AudioSource* SoundID::Play(Platform::Transform* parent) const {
    if (!IsValid() || !AudioManager::Instance()) return nullptr;
    return AudioManager::Instance()->Play(*this, parent);
}

} // namespace Vorad
