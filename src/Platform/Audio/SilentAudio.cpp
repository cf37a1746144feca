/*
 * Stands in for a device by keeping a countdown per voice: a voice counts as playing exactly while
 * its id is in the map, and Tick erases it once its time runs out.
 */
#include "Platform/Audio/SilentAudio.h"

#include <algorithm>
#include <vector>

#include "Platform/Audio/AudioClip.h"

namespace Platform {

uint64_t SilentAudio::Start(const Voice& voice) {
    if (!voice.clip) return 0;
    const uint64_t id = next_++;
    // The floor keeps the division finite: at pitch 0 a 2 s clip lasts 200 s.
    const double pitch = std::max(0.01f, voice.pitch);
    voices_[id] = Playing{voice, voice.clip->Length() / pitch};
    return id;
}

void SilentAudio::Update(uint64_t id, const Voice& voice) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.voice = voice;
}

void SilentAudio::Stop(uint64_t id) { voices_.erase(id); }

bool SilentAudio::IsPlaying(uint64_t id) const { return voices_.count(id) != 0; }

void SilentAudio::Tick(float deltaTime) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Playing& p = it->second;
        if (!p.voice.loop) p.remaining -= deltaTime;
        it = (!p.voice.loop && p.remaining <= 0) ? voices_.erase(it) : std::next(it);
    }
}

} // namespace Platform
