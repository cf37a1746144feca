/*
 * Reads just enough of a WAV file to know its channels, sample rate and length in seconds; the
 * samples themselves are never read. Load checks the RIFF header, walks the chunks until both
 * format and data have been seen, and caches the finished clip by name until the process statics
 * are reset.
 */
#include "Platform/Audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>

#include "Platform/AssetError.h"
#include "Platform/Assets.h"
#include "Platform/ProcessStatics.h"

namespace Platform {

namespace {
std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    static const bool reset = [] {
        // Registered once, on first use. The callback calls Cache again only at reset time, when
        // this initialization is long over.
        ProcessStatics::OnReset([] { Cache().clear(); });
        return true;
    }();
    (void)reset;
    return cache;
}

// WAV numbers are little-endian. The top byte is cast first because shifting a value of 128 or
// more by 24 would overflow a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::filesystem::path PathOf(const std::string& name) { return Assets::Root() / (name + ".wav"); }
} // namespace

bool AudioClip::Exists(const std::string& name) {
    std::error_code ec;
    return Assets::IsSafeName(name) && std::filesystem::is_regular_file(PathOf(name), ec);
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string label = "assets/" + name + ".wav";
    if (!Exists(name)) throw AssetError(label, "", "sound file not found");
    std::ifstream in(PathOf(name), std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        throw AssetError(label, "", "not a WAV file");
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = name;
    clip->file_ = PathOf(name).string();
    uint32_t byteRate = 0, dataBytes = 0;
    bool haveFormat = false, haveData = false;
    // Walk the chunks for the format and the length of the samples.
    while (in && !(haveFormat && haveData)) {
        unsigned char header[8];
        if (!in.read(reinterpret_cast<char*>(header), 8)) break;
        const uint32_t size = U32(header + 4);
        if (std::memcmp(header, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) break;
            clip->channels_ = U16(fmt + 2);
            clip->sampleRate_ = static_cast<int>(U32(fmt + 4));
            byteRate = U32(fmt + 8);
            haveFormat = true;
            // Skips any format bytes beyond the 16 read. Chunks are padded to even sizes, so one
            // of 17 bytes has 1 extra byte plus 1 of padding to skip.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(header, "data", 4) == 0) {
            dataBytes = size;
            haveData = true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    // A zero byte rate would divide by zero below.
    if (!haveFormat || !haveData || byteRate == 0 || clip->channels_ == 0)
        throw AssetError(label, "", "WAV file without a usable format or data chunk");
    // At 88200 bytes per second, a data chunk of 176400 bytes lasts 2 seconds.
    clip->length_ = static_cast<float>(static_cast<double>(dataBytes) / byteRate);
    cache.emplace(name, clip);
    return clip;
}

} // namespace Platform
