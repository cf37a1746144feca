#pragma once

#include <functional>

namespace Platform {

// Vibration presets, played on the gamepad's rumble where there is one.
enum class HapticPreset : int { Selection = 0, LightImpact = 1, MediumImpact = 2, HeavyImpact = 3, Failure = 4 };

class Haptics {
public:
    using Backend = std::function<void(HapticPreset)>;

    // The global switch; nothing plays while it is off.
    static void SetEnabled(bool value);
    static bool IsEnabled();
    static void Play(HapticPreset preset);
    // The display backend installs rumble here.
    static void SetBackend(Backend backend);
};

} // namespace Platform
