/*
 * Plays voices on SDL_mixer channels. Start gets a chunk from ChunkFor, claims an idle channel and
 * returns an id; Update, Stop and IsPlaying find the channel again by that id, and Apply turns
 * voice and listener into volume and panning. Decoded and resampled chunks stay cached until the
 * destructor, so a playing channel never loses its samples. Ids count upwards, and 0 means no
 * voice.
 */
#include "Platform/Backends/SdlMixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSpatial.h"
#include "Platform/Log.h"

namespace Platform {

namespace {
// Sounds never get this channel, but music may take another one when it is busy.
constexpr int kMusicChannel = 0;
// A sound fully to one side keeps a quarter in the other ear: it sounds placed, not broken.
constexpr float kPanDepth = 0.75f;
// With steps of 0.01 these bounds allow steps 25 to 400, which caps the resampled copies of a
// clip.
constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;

std::string MixError() {
    const char* e = Mix_GetError();
    return (e && *e) ? std::string(e) : std::string("unknown SDL_mixer error");
}
} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(std::string& error, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = "no audio device: " + std::string(SDL_GetError());
        return nullptr;
    }
    // A buffer of 1024 frames at 44100 Hz is about 23 ms of sound.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = "no audio device: " + MixError();
        // No object exists yet whose destructor could balance the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->open_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    audio->driver_ = driver ? driver : "";
    Uint16 format = 0;
    // The device may settle on other values than those asked for, so they are read back.
    Mix_QuerySpec(&audio->rate_, &format, &audio->deviceChannels_);
    // Resampling is written for the 16-bit samples asked for; another format plays at pitch 1.
    audio->canResample_ = format == AUDIO_S16SYS && audio->deviceChannels_ > 0;
    // At least two: one for music and one for sounds. The index in channels_ is the mixer's
    // channel number, so its size follows what was really allocated.
    const int allocated = Mix_AllocateChannels(std::max(2, channels));
    audio->channels_.resize(static_cast<size_t>(std::max(allocated, 0)));
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // Playback has to stop before the chunks it reads are freed.
    Mix_HaltChannel(-1);
    for (auto& [file, clip] : clips_) {
        // This frees only the chunk header; the samples belong to the vector beside it and go with
        // clips_.clear().
        for (auto& [step, resampled] : clip.pitched) Mix_FreeChunk(resampled.chunk);
        if (clip.decoded) Mix_FreeChunk(clip.decoded);
    }
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The pointer stays good while other clips are added, because map entries do not move.
SdlMixerAudio::Clip* SdlMixerAudio::Decoded(const AudioClip& clip) {
    Clip& entry = clips_[clip.File()];
    if (!entry.decoded && !entry.failed) {
        entry.decoded = Mix_LoadWAV(clip.File().c_str());
        if (!entry.decoded) {
            // Once per file: a broken clip stays silent rather than stopping the game.
            entry.failed = true;
            Log::Warning("sound ", clip.Name(), " cannot be played (", clip.File(), "): ", MixError());
        }
    }
    return entry.decoded ? &entry : nullptr;
}

const Mix_Chunk* SdlMixerAudio::ChunkFor(const AudioClip& clip, float pitch) {
    Clip* entry = Decoded(clip);
    if (!entry) return nullptr;
    // NaN would pass through the clamp and has no meaningful rounding.
    if (!std::isfinite(pitch)) pitch = 1.0f;
    // Nearby pitches share a copy: 1.5 and 1.503 both give step 150.
    const int step = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) / kPitchStep));
    if (step == static_cast<int>(std::lround(1.0f / kPitchStep)) || !canResample_) return entry->decoded;
    if (auto it = entry->pitched.find(step); it != entry->pitched.end()) return it->second.chunk;

    // Faster playback is a shorter clip: read the source at `ratio` frames per output frame.
    const double ratio = step * static_cast<double>(kPitchStep);
    const size_t channels = static_cast<size_t>(deviceChannels_);
    const size_t frameBytes = channels * sizeof(int16_t);
    const size_t inFrames = entry->decoded->alen / frameBytes;
    // A clip of 44100 frames at pitch 2 becomes 22050 frames. The minimum of 1 keeps the buffer
    // from being empty.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(inFrames) / ratio));
    // The entry is made first so that the samples already sit at their final address when the
    // chunk is pointed at them.
    Resampled& out = entry->pitched[step];
    out.samples.resize(outFrames * frameBytes);
    const auto* in = reinterpret_cast<const int16_t*>(entry->decoded->abuf);
    std::vector<int16_t> frame(channels);
    for (size_t i = 0; i < outFrames; ++i) {
        // Linear interpolation: at ratio 1.5, output frame 1 reads position 1.5, halfway between
        // source frames 1 and 2.
        const double at = static_cast<double>(i) * ratio;
        // Both indexes stop at the last frame, so the end blends with itself; an empty clip yields
        // silence.
        const size_t a = std::min(static_cast<size_t>(at), inFrames > 0 ? inFrames - 1 : 0);
        const size_t b = std::min(a + 1, inFrames > 0 ? inFrames - 1 : 0);
        const double t = at - static_cast<double>(a);
        for (size_t c = 0; c < channels; ++c) {
            const double va = inFrames ? in[a * channels + c] : 0;
            const double vb = inFrames ? in[b * channels + c] : 0;
            frame[c] = static_cast<int16_t>(std::lround(va + (vb - va) * t));
        }
        std::memcpy(out.samples.data() + i * frameBytes, frame.data(), frameBytes);
    }
    // The mixer keeps this pointer instead of copying, so the samples must not be resized or freed
    // while the chunk is in use.
    out.chunk = Mix_QuickLoad_RAW(out.samples.data(), static_cast<Uint32>(out.samples.size()));
    if (!out.chunk) {
        // A null chunk must not stay cached. The voice falls back to normal pitch, and the next
        // request tries again.
        entry->pitched.erase(step);
        return entry->decoded;
    }
    return out.chunk;
}

size_t SdlMixerAudio::CachedChunkCount() const {
    size_t count = 0;
    for (const auto& [file, clip] : clips_) count += (clip.decoded ? 1 : 0) + clip.pitched.size();
    return count;
}

int SdlMixerAudio::ChannelOf(uint64_t id) const {
    // 0 marks a free channel, so looking it up would match one.
    if (id == 0) return -1;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].id == id) return static_cast<int>(i);
    return -1;
}

uint64_t SdlMixerAudio::Start(const Voice& voice) {
    if (!open_ || !voice.clip || channels_.empty()) return 0;
    const Mix_Chunk* chunk = ChunkFor(*voice.clip, voice.pitch);
    if (!chunk) return 0;
    // Music keeps a channel of its own, so a burst of sounds never cuts it.
    int channel = -1;
    if (voice.music && !Mix_Playing(kMusicChannel)) channel = kMusicChannel;
    // The search begins past the music channel; music comes here too when its own channel is
    // taken.
    for (size_t i = 1; channel < 0 && i < channels_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) channel = static_cast<int>(i);
    if (channel < 0) return 0; // every channel busy: this sound is dropped
    Channel& slot = channels_[static_cast<size_t>(channel)];
    // The new id also retires that of a finished voice which Tick has not cleared yet.
    slot.id = next_++;
    slot.voice = voice;
    // A channel that stopped has lost its panning with its other effects.
    slot.left = slot.right = 255;
    // Volume and panning before the first sample.
    Apply(channel);
    // -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(channel, const_cast<Mix_Chunk*>(chunk), voice.loop ? -1 : 0) < 0) {
        slot.id = 0;
        return 0;
    }
    // A sound started during a pause waits for SetPaused(false) like the others.
    if (paused_) Mix_Pause(channel);
    return slot.id;
}

void SdlMixerAudio::Apply(int channel) {
    Channel& slot = channels_[static_cast<size_t>(channel)];
    const AudioSpatial::Mix mix = AudioSpatial::For(slot.voice, listenerPosition_, listenerForward_);
    const float volume = std::clamp(slot.voice.volume * mix.gain, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    // With mix.pan at 1, pan is 0.75: left becomes 64 and right stays 255.
    const float pan = mix.pan * kPanDepth;
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    // Only on change: centring removes the mixer's effect and moving off centre makes it anew.
    if (left != slot.left || right != slot.right) {
        Mix_SetPanning(channel, left, right);
        slot.left = left;
        slot.right = right;
    }
}

// Volume and panning follow the new voice; the chunk chosen in Start plays on.
void SdlMixerAudio::Update(uint64_t id, const Voice& voice) {
    const int channel = ChannelOf(id);
    if (channel < 0) return;
    channels_[static_cast<size_t>(channel)].voice = voice;
    Apply(channel);
}

void SdlMixerAudio::Stop(uint64_t id) {
    const int channel = ChannelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[static_cast<size_t>(channel)].id = 0;
}

bool SdlMixerAudio::IsPlaying(uint64_t id) const {
    const int channel = ChannelOf(id);
    // The mixer counts a paused channel as playing, so a pause does not end a voice here or in
    // Tick.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudio::SetListener(const glm::vec3& position, const glm::vec3& forward) {
    if (position == listenerPosition_ && forward == listenerForward_) return;
    listenerPosition_ = position;
    listenerForward_ = forward;
    // Voices without a spatial share are left alone, as are free channels.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].id != 0 && channels_[i].voice.spatialBlend > 0) Apply(static_cast<int>(i));
}

void SdlMixerAudio::Tick(float) {
    // A finished channel lets go of its voice, so a stale id never reads as playing.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].id != 0 && !Mix_Playing(static_cast<int>(i))) channels_[i].id = 0;
}

void SdlMixerAudio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

} // namespace Platform
