/*
 * Opens one SDL window with an OpenGL 3.3 core context and carries its events to the input, audio
 * and haptics code. Open builds everything or returns null, leaving the destructor to undo a
 * partial start. A frame runs through PumpEvents, which drains the event queue and updates the
 * screen size, then Render, which clears the window and calls onRender, then Present, which swaps.
 * Held keys, the mouse button and fingers are tracked here so that ReleaseEverything can end them
 * when focus goes. Pointer positions are passed on in drawable pixels, not window units.
 */
#include "Platform/Backends/SdlDisplay.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "Platform/Audio/Audio.h"
#include "Platform/Backends/SdlGamepads.h"
#include "Platform/Browser.h"
#include "Platform/Haptics.h"

namespace Platform {

namespace {

// Dark slate, so an empty frame is visibly not a black (failed) one.
constexpr float kClearColor[4] = {0.11f, 0.14f, 0.18f, 1.0f};

// SDL gives an empty string when no error was set, so that case gets words of its own.
std::string SdlError() {
    const char* e = SDL_GetError();
    return (e && *e) ? std::string(e) : std::string("unknown SDL error");
}

// Handle drops a key that comes back Unknown. BackTab is not made here, since it depends on Shift;
// Handle derives it from Tab.
Key MapScancode(SDL_Scancode code) {
    // Scancodes, not key symbols: WASD keeps its shape on every keyboard layout.
    switch (code) {
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_W:
        return Key::W;
    case SDL_SCANCODE_A:
        return Key::A;
    case SDL_SCANCODE_S:
        return Key::S;
    case SDL_SCANCODE_D:
        return Key::D;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_F11:
        return Key::F11;
    default:
        return Key::Unknown;
    }
}

// Has to run before the window is created, because SDL picks the window's pixel format from these
// attributes.
void SetContextAttributes(int samples) {
    // Attributes persist between attempts, so each attempt starts from the defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// Keeps the portrait shape but fits a desktop smaller than the asked size.
void FitToDesktop(int& width, int& height) {
    SDL_Rect usable;
    // Without usable bounds the asked size stays as it is.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const float limitW = static_cast<float>(usable.w) * 0.95f;
    const float limitH = static_cast<float>(usable.h) * 0.95f;
    // One factor for both sides keeps the shape, and the 1 in the list means a window is never
    // enlarged. Asking for 1000 x 1900 on a usable 1920 x 1000 gives limits of 1824 and 950, a
    // scale of 0.5 and a window of 500 x 950.
    const float scale = std::min({1.0f, limitW / static_cast<float>(width), limitH / static_cast<float>(height)});
    width = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
}

bool IsHeadlessDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// SDL_VIDEODRIVER may list several drivers, comma-separated.
bool DriverRequested(std::string_view driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER); // also reads the environment
    std::string_view list = hint ? hint : "";
    while (!list.empty()) {
        // With "wayland,offscreen" the first piece is "wayland"; it is cut off with its comma, and
        // the next search finds none, so substr takes all that remains, "offscreen".
        const size_t comma = list.find(',');
        if (list.substr(0, comma) == driver) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Starts SDL video, refusing a windowless driver SDL fell back to on its own:
// without X11 or Wayland it picks "offscreen", and nobody would see that window.
bool StartVideo(std::string& error) {
    // SDL counts these starts. Each refusal further down gives its own start back, so a false
    // return leaves nothing to undo, while a true one must be matched by a quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "no display available: " + SdlError();
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current ? current : "";
    if (IsHeadlessDriver(driver) && !DriverRequested(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error =
            "no display available: no X11 or Wayland server answered (SDL_VIDEODRIVER=offscreen renders without one)";
        return false;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display available: SDL video driver " + std::string(driver) + " reports no screen";
        return false;
    }
    return true;
}

} // namespace

// Starts video only to see whether it works, then gives the start back. A display that is already
// open keeps its subsystem, because SDL counts.
bool SdlDisplay::DisplayAvailable() {
    std::string error;
    if (!StartVideo(error)) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Returns null with a reason in error. The early returns free nothing themselves: the half-built
// display goes out of scope and its destructor releases whatever was reached.
std::unique_ptr<SdlDisplay> SdlDisplay::Open(const SdlDisplayOptions& options, std::string& error) {
    if (!StartVideo(error)) return nullptr;
    std::unique_ptr<SdlDisplay> display(new SdlDisplay());
    // Set at once, so that every return from here on gives the video start back.
    display->videoStarted_ = true;

    int width = std::max(1, options.width);
    int height = std::max(1, options.height);
    // An offscreen "desktop" has no size worth fitting to; screenshots keep the asked size.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.fullscreen && !IsHeadlessDriver(driver ? driver : "")) FitToDesktop(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Asking for 4 samples gives the attempts 4 and 0, so a driver without multisampling still
    // opens a window. Asking for 0 or less gives the single attempt 0.
    std::vector<int> attempts{std::max(0, options.multisampleSamples)};
    if (attempts.front() > 0) attempts.push_back(0);
    // Kept apart from error, so a first attempt that fails leaves no message behind when the
    // second succeeds.
    std::string failure;
    for (int samples : attempts) {
        SetContextAttributes(samples);
        display->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            width, height, flags);
        if (!display->window_) {
            failure = "cannot open a window: " + SdlError();
            continue;
        }
        display->context_ = SDL_GL_CreateContext(display->window_);
        if (display->context_) break;
        failure = "cannot create an OpenGL 3.3 core context: " + SdlError();
        // The pixel format is fixed with the window, so the next attempt needs a new one. The
        // pointer is cleared so that the destructor does not destroy the same window again.
        SDL_DestroyWindow(display->window_);
        display->window_ = nullptr;
    }
    // A context is only made for an existing window, so this one test covers both kinds of
    // failure; the message is that of the last attempt.
    if (!display->context_) {
        error = failure;
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(display->window_, display->context_) != 0) {
        error = "cannot make the OpenGL context current: " + SdlError();
        return nullptr;
    }
    // Epoxy reports 3.3 as 33, ten times the major version plus the minor. It asks the current
    // context, so this must follow SDL_GL_MakeCurrent.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        error = std::string("OpenGL 3.3 core is required, the driver offers ") + (version ? version : "nothing");
        return nullptr;
    }

    SdlDisplayInfo& info = display->info_;
    info.videoDriver = driver ? driver : "";
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    info.glVersion = version ? version : "";
    info.glRenderer = renderer ? renderer : "";
    // Asks the context what it really has, which can differ from the number requested.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    info.multisampleSamples = samples;
    // True only when vsync was wanted and the driver accepted it. Otherwise the interval is set to
    // 0 outright rather than left at the driver's default.
    info.vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!info.vsync) SDL_GL_SetSwapInterval(0);

    SDL_SetWindowMinimumSize(display->window_, 180, 320);
    // SDL starts text input with the video subsystem; the game asks for it explicitly.
    SDL_StopTextInput();
    display->SyncScreenSize();
    // With a desktop there is a browser to hand addresses to.
    Browser::SetBackend([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    display->gamepads_ = std::make_unique<SdlGamepads>();
    // The callback holds a plain pointer to the pads, so it must be withdrawn before they are
    // destroyed, as the destructor does.
    Haptics::SetBackend([pads = display->gamepads_.get()](HapticPreset preset) { pads->Rumble(preset); });
    return display;
}

SdlDisplay::~SdlDisplay() {
    if (context_) Browser::SetBackend(nullptr);
    // Set only near the end of Open, together with the haptics backend, so a display that failed
    // earlier leaves that backend alone.
    if (gamepads_) {
        Haptics::SetBackend(nullptr);
        gamepads_.reset();
    }
    // Undone in reverse order of making: context, window, then the video subsystem both depend on.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Counted by SDL, so audio or other users of SDL keep their subsystems.
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // Polled rather than trusted to events: a DPI change between monitors moves the drawable alone.
    SyncScreenSize();
    return !quitRequested_;
}

void SdlDisplay::Handle(const SDL_Event& event) {
    // The pads see each event first; one they claim goes no further.
    if (gamepads_ && gamepads_->Handle(event)) return;
    switch (event.type) {
    case SDL_QUIT:
        quitRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Held keys would otherwise stick: the key-up goes to whichever window has focus.
            ReleaseEverything();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Nobody is listening to a window that cannot be seen.
            Audio::SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Audio::SetPaused(false);
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        ReleaseEverything();
        Audio::SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        Audio::SetPaused(false);
        break;
    case SDL_KEYDOWN: {
        // A held key makes SDL send further key-downs; only the first press counts.
        if (event.key.repeat) break;
        Key key = MapScancode(event.key.keysym.scancode);
        if (key == Key::Unknown) break;
        // Shift+Tab walks the focus backwards: a key of its own, so readers need no modifiers.
        if (key == Key::Tab && (event.key.keysym.mod & KMOD_SHIFT) != 0) key = Key::BackTab;
        // F11 toggles fullscreen and is still passed on as a key, unlike Alt+Enter below, which
        // stops here.
        if (key == Key::F11) SetFullscreen(!IsFullscreen());
        // Alt+Enter is the desktop's other fullscreen key; it confirms nothing in the game.
        if (key == Key::Enter && (event.key.keysym.mod & KMOD_ALT) != 0) {
            SetFullscreen(!IsFullscreen());
            break;
        }
        // The key's enum value is the index, and ReleaseEverything casts the index back to a Key,
        // so the table needs a slot for each value.
        keysHeld_[static_cast<size_t>(key)] = true;
        Input::KeyDown(key);
        break;
    }
    case SDL_KEYUP: {
        const Key key = MapScancode(event.key.keysym.scancode);
        if (key == Key::Unknown) break;
        keysHeld_[static_cast<size_t>(key)] = false;
        Input::KeyUp(key);
        // Shift may have been let go first.
        if (key == Key::Tab) {
            keysHeld_[static_cast<size_t>(Key::BackTab)] = false;
            Input::KeyUp(Key::BackTab);
        }
        break;
    }
    case SDL_TEXTINPUT:
        Input::TextInput(event.text.text);
        break;
    // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID; the finger events already carry them.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        mousePosition_ = WindowToDrawable(event.button.x, event.button.y);
        Input::PointerDown(0, mousePosition_);
        break;
    case SDL_MOUSEMOTION:
        // Movement counts only while the left button is down, so there is no hover.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        mousePosition_ = WindowToDrawable(event.motion.x, event.motion.y);
        Input::PointerMove(0, mousePosition_);
        break;
    case SDL_MOUSEBUTTONUP:
        // A button-up without a tracked press is dropped. That happens after ReleaseEverything,
        // which has already ended the pointer.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        mousePosition_ = WindowToDrawable(event.button.x, event.button.y);
        Input::PointerUp(0, mousePosition_);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const glm::vec2 size = DrawableSize();
        // SDL gives finger positions as fractions of the window, so 0.5 and 0.25 on a drawable of
        // 1080 x 1920 become 540 and 480.
        const glm::vec2 position{event.tfinger.x * size.x, event.tfinger.y * size.y};
        Finger* finger = FindFinger(event.tfinger.touchId, event.tfinger.fingerId);
        // A finger-down for a finger already tracked keeps its id. Motion and lift of an untracked
        // finger, such as one released when focus was lost, are ignored.
        if (event.type == SDL_FINGERDOWN) {
            if (!finger) finger = &AcquireFinger(event.tfinger.touchId, event.tfinger.fingerId);
            finger->position = position;
            Input::PointerDown(finger->id, position);
        } else if (finger && event.type == SDL_FINGERMOTION) {
            finger->position = position;
            Input::PointerMove(finger->id, position);
        } else if (finger) {
            // Copied because the erase destroys or moves the Finger that the pointer refers to.
            const int id = finger->id;
            Input::PointerUp(id, position);
            std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
        }
        break;
    }
    default:
        break;
    }
}

// Sends the missing releases for whatever is held and forgets it, so a second call in a row has no
// key, mouse or finger left to release. Pointers end at their last known position.
void SdlDisplay::ReleaseEverything() {
    for (size_t i = 0; i < keysHeld_.size(); ++i) {
        if (!keysHeld_[i]) continue;
        keysHeld_[i] = false;
        Input::KeyUp(static_cast<Key>(i));
    }
    if (mouseDown_) {
        mouseDown_ = false;
        Input::PointerUp(0, mousePosition_);
    }
    for (const Finger& f : fingers_) Input::PointerUp(f.id, f.position);
    fingers_.clear();
    // SDL sends no pad events to a window in the background, so a held stick would stay held.
    if (gamepads_) gamepads_->ReleaseEverything();
}

// Mouse events come in window units, which differ from pixels on a high-DPI screen. With a window
// of 800 x 600 and a drawable of 1600 x 1200, the point 100, 50 becomes 200, 100. A window side of
// 0 gives a factor of 1 instead of a division by zero.
glm::vec2 SdlDisplay::WindowToDrawable(int x, int y) const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const glm::vec2 drawable = DrawableSize();
    const float sx = windowW > 0 ? drawable.x / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? drawable.y / static_cast<float>(windowH) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// Matches the device as well as the finger, as two touch devices may use the same finger id. The
// pointer is not to be kept across a change to fingers_.
SdlDisplay::Finger* SdlDisplay::FindFinger(int64_t touchId, int64_t fingerId) {
    for (Finger& f : fingers_)
        if (f.touchId == touchId && f.fingerId == fingerId) return &f;
    return nullptr;
}

// Does not look for an existing entry, so call FindFinger first. With ids 1 and 3 in use the new
// finger gets 2. The caller fills in the position.
SdlDisplay::Finger& SdlDisplay::AcquireFinger(int64_t touchId, int64_t fingerId) {
    // Lowest free id from 1 (0 is the mouse), so ids stay small like a device's finger slots.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    return fingers_.emplace_back(Finger{touchId, fingerId, id, glm::vec2{0}});
}

// Runs after each round of events but tells Input only when the size has changed.
void SdlDisplay::SyncScreenSize() {
    const glm::ivec2 size = DrawableSize();
    if (size == reportedSize_) return;
    reportedSize_ = size;
    Input::SetScreenSize(size.x, size.y);
}

glm::ivec2 SdlDisplay::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlDisplay::Render() {
    const glm::ivec2 size = DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // A clear obeys the scissor box and the write masks, so whatever earlier drawing left set
    // would keep parts of the old frame.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(kClearColor[0], kClearColor[1], kClearColor[2], kClearColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (onRender) onRender(size.x, size.y);
}

// Swapping leaves the back buffer undefined, so a screenshot has to be taken after Render and
// before this.
void SdlDisplay::Present() { SDL_GL_SwapWindow(window_); }

void SdlDisplay::SetTextInputActive(bool active) {
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Uses the desktop's own resolution rather than switching the display mode. The new size reaches
// Input through SyncScreenSize.
void SdlDisplay::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlDisplay::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool SdlDisplay::SaveScreenshot(const std::string& path, std::string& error) {
    const glm::ivec2 size = DrawableSize();
    if (size.x <= 0 || size.y <= 0) {
        error = "cannot take a screenshot: the drawable is empty";
        return false;
    }
    // Clears errors left by earlier calls, so that the check after the read reports only this
    // function's own.
    while (glGetError() != GL_NO_ERROR) {}
    // Read what Render drew into: the back buffer when double-buffered, else the front.
    GLint drawBuffer = GL_BACK;
    // Bound before the query because the draw buffer is a property of the bound framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // Four bytes a pixel without padding: 1080 x 1920 makes rows of 4320 bytes and 8294400 bytes
    // in all.
    const size_t stride = static_cast<size_t>(size.x) * 4;
    std::vector<unsigned char> pixels(stride * static_cast<size_t>(size.y));
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "cannot read the framebuffer back: GL error " + std::to_string(e);
        return false;
    }
    // GL rows run bottom-up; PNG rows top-down.
    std::vector<unsigned char> row(stride);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // row stays.
    for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = pixels.data() + static_cast<size_t>(top) * stride;
        unsigned char* b = pixels.data() + static_cast<size_t>(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    // The window is opaque whatever the framebuffer's alpha holds.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;

    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), static_cast<int>(stride))) {
        error = "cannot write the screenshot to " + path;
        return false;
    }
    return true;
}

} // namespace Platform
