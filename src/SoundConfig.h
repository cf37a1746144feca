#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataBanks/DataBankItem.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Haptics.h"

namespace Vorad {

// One sound of the catalogue: its candidate clips and how they play.
class SoundConfig : public DataBanks::DataBankItem {
public:
    const std::vector<std::shared_ptr<const Platform::AudioClip>>& SoundList() const { return soundList; }
    float Volume() const { return volume; }
    bool PlayOnAwake() const { return playOnAwake; }
    float RandomPitch() const { return randomPitch; }
    bool IsLooped() const { return isLooped; }
    bool UseHaptic() const { return useHaptic; }
    Platform::HapticPreset HapticPreset() const { return hapticPreset; }
    bool Is3D() const { return is3D; }
    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }

    // The clip to play next: random, or in turn from a random start when sequential.
    const Platform::AudioClip* NextClip();

    void Serialize(Platform::FieldReader& r) override;

    std::vector<std::shared_ptr<const Platform::AudioClip>> soundList;
    float volume = 1;
    bool playOnAwake = true;
    float randomPitch = 0;
    bool isLooped = false;
    bool sequential = false;
    bool useHaptic = false;
    Platform::HapticPreset hapticPreset = Platform::HapticPreset::LightImpact;
    bool is3D = false;
    float minDistance = 1;
    float maxDistance = 500;
    int lastSoundIndex = -1;
};

} // namespace Vorad
