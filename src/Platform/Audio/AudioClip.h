#pragma once

#include <memory>
#include <string>

namespace Platform {

// A sound file from assets ("Sounds/Click" is assets/Sounds/Click.wav). Its length
// is read from the file itself, so timing is the same with or without a device.
class AudioClip {
public:
    // Cached; throws AssetError naming the file when it is missing or not a WAV file.
    static std::shared_ptr<const AudioClip> Load(const std::string& name);
    static bool Exists(const std::string& name);

    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    float Length() const { return length_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

private:
    std::string name_, file_;
    float length_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
};

} // namespace Platform
