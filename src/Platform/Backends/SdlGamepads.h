#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Haptics.h"
#include "Platform/Input.h"

// Kept opaque so that code outside the backends never sees SDL headers.
struct _SDL_GameController;
union SDL_Event;

namespace Platform {

// Gamepads through SDL_GameController, plugged in and out at any time. The left
// stick steers (Input::GamepadStick), the d-pad moves the interface's focus (its
// own keys), A acts as Enter and B, Back and Start as Escape. Rumble plays the haptic presets on the pad used
// last.
class SdlGamepads {
public:
    // Starts SDL's gamepad subsystem; without it no pad is seen and events are still read.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Feeds Platform::Input; true when the event was a gamepad's.
    bool Handle(const SDL_Event& event);
    // Lets go of every held button and recentres the stick (focus lost, pad gone).
    void ReleaseEverything();
    void Rumble(HapticPreset preset);
    size_t Count() const { return pads_.size(); }

    // Raw axes (-32768..32767, y down) to a stick with a round dead zone, y up.
    static glm::vec2 StickFromAxes(int x, int y);
    static constexpr float kDeadZone = 0.2f;

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t instance = -1;
    };
    void Open(int deviceIndex);
    void Close(int32_t instance);
    void Press(Key key, bool down);

    bool started_ = false;
    std::vector<Pad> pads_;
    int32_t lastUsed_ = -1;
    int axisX_ = 0, axisY_ = 0;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
};

} // namespace Platform
