#pragma once

#include "DataBanks/DataBankItemID.h"
#include "SoundBank.h"

namespace Platform {
class AudioSource;
class Transform;
} // namespace Platform

namespace Vorad {

// A sound of the catalogue by id, stored as the bare id; 0 is none.
class SoundID : public DataBanks::DataBankItemID<SoundBank, SoundConfig> {
public:
    using DataBankItemID::DataBankItemID;
    // Plays through the audio manager; nothing for an invalid reference.
    Platform::AudioSource* Play() const;
    Platform::AudioSource* Play(Platform::Transform* parent) const;
};

} // namespace Vorad
