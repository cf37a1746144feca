/*
 * Loads one catalogue sound, resolving clip names to clips, and picks the clip for each play. In
 * sequential mode the position is kept in the config itself, so NextClip changes it.
 */
#include "SoundConfig.h"

#include "Platform/Random.h"

namespace Vorad {

const Platform::AudioClip* SoundConfig::NextClip() {
    if (soundList.empty()) return nullptr;
    const int count = static_cast<int>(soundList.size());
    if (!sequential) return soundList[static_cast<size_t>(Platform::Random::Range(0, count))].get();
    // An index of -1 (nothing played yet) or one past a shortened list picks a random start. With
    // three clips, a start at 2 plays 2, 0, 1.
    if (lastSoundIndex < 0 || lastSoundIndex >= count) lastSoundIndex = Platform::Random::Range(0, count);
    const Platform::AudioClip* clip = soundList[static_cast<size_t>(lastSoundIndex)].get();
    lastSoundIndex = (lastSoundIndex + 1) % count;
    return clip;
}

void SoundConfig::Serialize(Platform::FieldReader& r) {
    DataBankItem::Serialize(r);
    std::vector<std::string> clips;
    r("soundList", clips);
    // Reading again must replace the clips, not append to them.
    soundList.clear();
    for (size_t i = 0; i < clips.size(); ++i) {
        // The failure path carries the entry's index: a bad second clip is reported at
        // soundList/1.
        if (!Platform::AudioClip::Exists(clips[i]))
            r.FailAt(r.ChildPath("soundList") + "/" + std::to_string(i), "no sound file assets/" + clips[i] + ".wav");
        soundList.push_back(Platform::AudioClip::Load(clips[i]));
    }
    r.Optional("volume", volume).Optional("playOnAwake", playOnAwake).Optional("randomPitch", randomPitch);
    r.Optional("isLooped", isLooped).Optional("sequential", sequential).Optional("useHaptic", useHaptic);
    r.Optional("hapticPreset", hapticPreset).Optional("is3D", is3D);
    r.Optional("minDistance", minDistance).Optional("maxDistance", maxDistance);
    if (volume < 0 || volume > 1) r.FailAt(r.ChildPath("volume"), "a volume is between 0 and 1");
    if (randomPitch < 0 || randomPitch >= 1) r.FailAt(r.ChildPath("randomPitch"), "must be at least 0 and below 1");
    // Absent fields keep their defaults and are checked too: a minDistance of 600 alone fails
    // against the default maximum of 500.
    if (maxDistance < minDistance) r.FailAt(r.ChildPath("maxDistance"), "is below minDistance");
}

} // namespace Vorad
