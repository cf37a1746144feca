/*
 * Turns SDL controller events into key presses and a stick vector for Platform::Input, and sends
 * rumble back to the pad used last. Handle routes each event: device events go to Open and Close,
 * buttons pass through KeyForButton to Press, and left-stick axes pass through StickFromAxes. Held
 * keys and axis values are shared by all pads, not kept per pad, so losing one pad releases
 * everything.
 */
#include "Platform/Backends/SdlGamepads.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "Platform/Log.h"

namespace Platform {

namespace {
// A button without a mapping gives Key::Unknown, which Press drops; Handle still reports the event
// as a gamepad's.
Key KeyForButton(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
        return Key::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::PadRight;
    default:
        return Key::Unknown;
    }
}

struct RumbleShape {
    Uint16 low, high;
    Uint32 milliseconds;
};

// Strengths run up to 0xFFFF, so HeavyImpact drives the high-frequency motor at full power for 160
// ms.
RumbleShape ShapeOf(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return {0x1800, 0x3000, 25};
    case HapticPreset::LightImpact:
        return {0x3000, 0x5000, 45};
    case HapticPreset::MediumImpact:
        return {0x6000, 0x8000, 80};
    case HapticPreset::HeavyImpact:
        return {0xC000, 0xFFFF, 160};
    case HapticPreset::Failure:
        return {0x9000, 0x4000, 250};
    }
    return {0, 0, 0};
}
} // namespace

SdlGamepads::SdlGamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) Log::Warning("gamepads: ", SDL_GetError(), "; play with touch or the keyboard");
    // Pads already plugged in arrive as device-added events on the first poll.
}

SdlGamepads::~SdlGamepads() {
    // Controllers must be closed while the subsystem is still running.
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The dead zone works on the length, not on each axis, so the direction is kept. An x of 16384
// with y at 0 is a push of about 0.5, which becomes (0.5 - 0.2) / 0.8 = 0.375.
glm::vec2 SdlGamepads::StickFromAxes(int x, int y) {
    // -32768 / 32767 falls just below -1, hence the clamp; y changes sign because SDL counts down
    // as positive.
    const glm::vec2 raw(std::clamp(static_cast<float>(x) / 32767.0f, -1.0f, 1.0f),
                        std::clamp(-static_cast<float>(y) / 32767.0f, -1.0f, 1.0f));
    const float length = glm::length(raw);
    // Returning here also keeps a zero length out of the division below.
    if (length <= kDeadZone) return glm::vec2(0.0f);
    // Past the dead zone the push grows from 0 again, so slow walking is possible.
    const float scaled = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
    return raw / length * scaled;
}

void SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("gamepad ", deviceIndex, " cannot be opened: ", SDL_GetError());
        return;
    }
    // The device index is only good for opening; later events name the pad by this instance id.
    const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts repeated opens of one controller, so closing here gives back only the extra
    // reference.
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; })) {
        SDL_GameControllerClose(controller);
        return;
    }
    pads_.push_back(Pad{controller, instance});
    lastUsed_ = instance;
    const char* name = SDL_GameControllerName(controller);
    Log::Info("gamepad connected: ", name ? name : "unnamed");
}

void SdlGamepads::Close(int32_t instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    Log::Info("gamepad disconnected");
    // A pad pulled out mid-push must not leave the champion walking.
    ReleaseEverything();
    // Rumble moves to the first pad left.
    if (lastUsed_ == instance) lastUsed_ = pads_.empty() ? -1 : pads_.front().instance;
}

void SdlGamepads::Press(Key key, bool down) {
    if (key == Key::Unknown) return;
    bool& held = held_[static_cast<size_t>(key)];
    // Input hears only changes, so a repeated down or up is swallowed.
    if (held == down) return;
    held = down;
    if (down)
        Input::KeyDown(key);
    else
        Input::KeyUp(key);
}

bool SdlGamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here which is an instance id, while in the added event it is a device index.
        Close(event.cdevice.which);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        // Other axes make this the rumble pad too, though they do not steer.
        lastUsed_ = event.caxis.which;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            axisX_ = event.caxis.value;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            axisY_ = event.caxis.value;
        else
            return true;
        // An event carries one axis, so the other keeps its last value.
        Input::SetGamepadStick(StickFromAxes(axisX_, axisY_));
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        lastUsed_ = event.cbutton.which;
        Press(KeyForButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    default:
        return false;
    }
}

void SdlGamepads::ReleaseEverything() {
    // Going through Press clears held_ and sends the matching KeyUp.
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i]) Press(static_cast<Key>(i), false);
    axisX_ = axisY_ = 0;
    Input::SetGamepadStick(glm::vec2(0.0f));
}

void SdlGamepads::Rumble(HapticPreset preset) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == lastUsed_; });
    if (it == pads_.end()) return;
    const RumbleShape shape = ShapeOf(preset);
    // Pads without motors refuse quietly; there is nothing to tell the player.
    SDL_GameControllerRumble(it->controller, shape.low, shape.high, shape.milliseconds);
}

} // namespace Platform
