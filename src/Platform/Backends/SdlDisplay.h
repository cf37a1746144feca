#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/IDisplay.h"
#include "Platform/Input.h"

// Kept opaque so that code outside the backends never sees SDL headers.
struct SDL_Window;
union SDL_Event;

namespace Platform {

class SdlGamepads;

struct SdlDisplayOptions {
    // Window size in screen points; shrunk (keeping the aspect) to fit a smaller desktop.
    int width = 540;
    int height = 960;
    std::string title = "Vorad";
    bool fullscreen = false;
    bool vsync = true;
    // 0 turns multisampling off; a refused count falls back to none.
    int multisampleSamples = 4;
};

// What the opened context turned out to be, for the start-up log.
struct SdlDisplayInfo {
    std::string videoDriver;
    std::string glVersion;
    std::string glRenderer;
    int multisampleSamples = 0;
    bool vsync = false;
};

// Desktop window with an OpenGL 3.3 core context (SDL2 + libepoxy). Feeds
// Platform::Input from SDL events (gamepads too, with rumble as the haptics);
// draws through onRender after the clear. F11 or Alt+Enter toggles fullscreen.
class SdlDisplay final : public IDisplay {
public:
    // Null with a one-line reason in error when no window or GL 3.3 context can be had.
    static std::unique_ptr<SdlDisplay> Open(const SdlDisplayOptions& options, std::string& error);
    // Whether SDL's video subsystem starts and sees a screen. Cheap; Open may still
    // fail (no GL 3.3), so callers fall back on Open's null as well.
    static bool DisplayAvailable();

    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    bool PumpEvents() override;
    // Clears the drawable, then calls onRender with the drawable size.
    void Render() override;
    void Present() override;

    // The renderer draws here each frame; the viewport is already the whole drawable.
    std::function<void(int width, int height)> onRender;

    // Text events (SDL_TEXTINPUT) arrive only while active; on-screen keyboards follow it.
    void SetTextInputActive(bool active);
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // Drawable size in pixels (differs from the window size on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    const SdlDisplayInfo& Info() const { return info_; }

    // Writes the current back buffer as a PNG. Call after Render and before Present.
    bool SaveScreenshot(const std::string& path, std::string& error);

private:
    struct Finger {
        int64_t touchId = 0;
        int64_t fingerId = 0;
        int id = 0;
        glm::vec2 position{0};
    };

    SdlDisplay() = default;
    void Handle(const SDL_Event& event);
    void ReleaseEverything();
    glm::vec2 WindowToDrawable(int x, int y) const;
    Finger& AcquireFinger(int64_t touchId, int64_t fingerId);
    Finger* FindFinger(int64_t touchId, int64_t fingerId);
    void SyncScreenSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool quitRequested_ = false;
    SdlDisplayInfo info_;
    glm::ivec2 reportedSize_{0};

    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0};
    std::vector<Finger> fingers_;
    std::array<bool, static_cast<size_t>(Key::Count)> keysHeld_{};
    std::unique_ptr<SdlGamepads> gamepads_;
};

} // namespace Platform
