/*
 * Tests the SDL display backend from both ends: synthetic events go into SDL's own queue and come
 * out as Input state, and a frame painted through the render hook comes out as a PNG. Tests that
 * need a window open an offscreen one through the fixture and skip when that fails. Frame() then
 * moves the pushed events into Input, so the order is push, Frame(), check. The last test works
 * the other way round: it strips the environment of display servers and expects Open to refuse.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

// A backend's tests speak the backend's language: SDL events in, GL draws out.
#include <SDL.h>
#include <epoxy/gl.h>

// Static, so the decoder stays private to this file and never clashes with the engine's.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "Platform/Backends/SdlDisplay.h"
#include "Platform/Input.h"

namespace {

using Platform::Input;
using Platform::Key;
using Platform::SdlDisplay;

// Sets (or with null, removes) an environment variable for one scope.
class ScopedEnv {
public:
    // The name is kept as a pointer, so it must outlive the object, as the literals used here do.
    // The old value is copied before setenv, which may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    // Empty means the variable was not set, which differs from being set to an empty string; the
    // destructor unsets it in the first case.
    std::optional<std::string> old_;
};

// Gives each test a reset Input and a folder of its own. The window is left to the test, which can
// then skip or arrange the environment before opening it.
class PlatformSdlDisplay : public ::testing::Test {
protected:
    // Input is static state that would otherwise carry held keys and touches from one test into
    // the next.
    void SetUp() override {
        Input::Reset();
        // Process id and test name together keep parallel runs out of each other's folders.
        dir =
            std::filesystem::temp_directory_path() / ("vorad-sdl-display-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        display.reset();
        std::filesystem::remove_all(dir);
    }

    // No X server needed: Mesa gives the offscreen driver a GL core context on llvmpipe.
    bool OpenOffscreen() {
        // Stays set for the rest of the process, so a test that wants SDL's own choice of driver
        // has to remove it. On failure openError holds the reason for the skip message.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        display = SdlDisplay::Open(Platform::SdlDisplayOptions{}, openError);
        return display != nullptr;
    }

    // Runs one frame's worth of input: events pushed before this are seen after it.
    bool Frame() {
        // Pumping comes first so that the events have reached Input when the new frame begins.
        // False means the window was asked to close.
        const bool open = display->PumpEvents();
        Input::BeginFrame();
        return open;
    }

    // SDL copies the event into its queue, so a local is fine. It returns 1 when queued, 0 when a
    // filter dropped the event and a negative number on error. A failed ASSERT leaves this helper,
    // not the test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Just the scancode is filled in and keysym.sym stays 0, so the key must be recognised by its
    // position on the keyboard.
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
    static SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 77;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Null when no touch has the id. Look the touch up again after each Frame() instead of keeping
    // the pointer.
    static const Input::Touch* TouchById(int id) {
        for (const auto& t : Input::Touches())
            if (t.id == id) return &t;
        return nullptr;
    }

    std::unique_ptr<SdlDisplay> display;
    std::string openError;
    std::filesystem::path dir;
};

TEST_F(PlatformSdlDisplay, ScreenshotHoldsTheRenderedFrameTopSideUp) {
    if (!OpenOffscreen()) GTEST_SKIP() << "no display in this environment: " << openError;
    ASSERT_TRUE(Frame());
    const glm::ivec2 size = display->DrawableSize();
    ASSERT_GT(size.x, 0);
    ASSERT_GT(size.y, size.x) << "the window is portrait";
    EXPECT_EQ(Input::ScreenSize(), size);

    // The hook paints the top quarter red; GL's origin is bottom-left.
    glm::ivec2 hookSize{0};
    // With h = 1000 the scissor starts at y = 750 and is 250 high. Without it glClear would fill
    // the whole window, and left enabled it would also limit later clears.
    display->onRender = [&](int w, int h) {
        hookSize = {w, h};
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, h - h / 4, w, h / 4);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    display->Render();
    EXPECT_EQ(hookSize, size);

    const std::string path = (dir / "frame.png").string();
    std::string error;
    // Taken between Render and Present, since a swap leaves the back buffer's contents undefined.
    ASSERT_TRUE(display->SaveScreenshot(path, error)) << error;
    display->Present();

    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "no file at " << path;
    char signature[8] = {};
    file.read(signature, 8);
    // Checked by hand because stbi_load below would accept other image formats too.
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels fixes the pixel stride that at() relies on, whatever the file stores.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    // Frees the pixels even when a later ASSERT returns early.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> owner(pixels, &stbi_image_free);
    ASSERT_EQ(glm::ivec2(w, h), size);
    // Image rows run from the top, GL rows from the bottom. An unflipped screenshot would put the
    // red at h - 3 and fail both colour checks.
    auto at = [&](int x, int y) {
        const stbi_uc* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(at(w / 2, 2), glm::ivec4(255, 0, 0, 255)) << "top rows are the hook's red";
    const glm::ivec4 bottom = at(w / 2, h - 3);
    EXPECT_LT(bottom.r, 60) << "bottom rows keep the dark slate clear";
    EXPECT_GT(bottom.b, bottom.r) << "slate is bluish, not black";
    EXPECT_EQ(bottom.a, 255);
}

TEST_F(PlatformSdlDisplay, UnwritableScreenshotPathIsAnErrorNotACrash) {
    if (!OpenOffscreen()) GTEST_SKIP() << "no display in this environment: " << openError;
    ASSERT_TRUE(Frame());
    display->Render();
    std::string error;
    // The parent folder is never created, so the file cannot be opened; the error has to name the
    // path.
    EXPECT_FALSE(display->SaveScreenshot((dir / "no-such-folder" / "frame.png").string(), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

TEST_F(PlatformSdlDisplay, FocusLossReleasesHeldKeysAndPointers) {
    if (!OpenOffscreen()) GTEST_SKIP() << "no display in this environment: " << openError;
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    Push(FingerEvent(SDL_FINGERDOWN, 5000, 0.5f, 0.25f));
    // SDL's mouse echo of the same touch must not become a second pointer.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
    ASSERT_TRUE(Frame());

    EXPECT_TRUE(Input::IsKeyHeld(Key::W));
    EXPECT_TRUE(Input::IsKeyHeld(Key::Right));
    // Two pointers from three presses: the mouse, the finger, and no entry for the echo.
    ASSERT_EQ(Input::Touches().size(), 2u);
    const Input::Touch* mouse = TouchById(0);
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->down);
    EXPECT_EQ(mouse->position, glm::vec2(10, 20)) << "offscreen windows have one pixel per point";
    const Input::Touch* finger = TouchById(1);
    ASSERT_NE(finger, nullptr) << "fingers are numbered from 1, after the mouse";
    const glm::vec2 size = display->DrawableSize();
    // Exact comparison works because halves and quarters of whole pixel sizes are exact in
    // floating point.
    EXPECT_EQ(finger->position, glm::vec2(size.x * 0.5f, size.y * 0.25f));

    // No key-up or finger-up is pushed with it, so the releases checked below can come from the
    // focus loss alone.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    ASSERT_TRUE(Frame());

    EXPECT_FALSE(Input::IsKeyHeld(Key::W));
    EXPECT_FALSE(Input::IsKeyHeld(Key::Right));
    for (const auto& t : Input::Touches()) {
        EXPECT_FALSE(t.down) << "pointer " << t.id;
        EXPECT_TRUE(t.releasedThisFrame) << "pointer " << t.id;
    }

    // The late key-up and finger-up after focus returns are harmless, and a new touch reuses slot 1.
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    Push(FingerEvent(SDL_FINGERUP, 5000, 0.5f, 0.25f));
    // Ids are slots, not SDL's finger ids: 5000 had slot 1 and gave it up, so 6000 gets it. The
    // late finger-up of 5000 must not release the new touch.
    Push(FingerEvent(SDL_FINGERDOWN, 6000, 0.1f, 0.1f));
    ASSERT_TRUE(Frame());
    ASSERT_NE(TouchById(1), nullptr);
    EXPECT_TRUE(TouchById(1)->pressedThisFrame);
}

TEST_F(PlatformSdlDisplay, ClosingTheWindowEndsPumping) {
    if (!OpenOffscreen()) GTEST_SKIP() << "no display in this environment: " << openError;
    ASSERT_TRUE(Frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(display->PumpEvents());
    // The queue holds no second quit event, so the display itself has to remember the request.
    EXPECT_FALSE(display->PumpEvents()) << "a close request stays asked";
}

// The game falls back to its headless demo on a null Open; an invisible window must not count as a display.
TEST_F(PlatformSdlDisplay, WithoutAServerOpenRefusesWithAReason) {
    // The other tests leave this set to offscreen. All four overrides last to the end of the test,
    // so DisplayAvailable() is asked under the same conditions as Open.
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    const ScopedEnv x11("DISPLAY", ":4242"); // no such X server
    std::string error;
    display = SdlDisplay::Open(Platform::SdlDisplayOptions{}, error);
    // Another driver may still find a screen, and then there is nothing to test. An offscreen
    // display is not skipped: it goes on to fail the check below.
    if (display && display->Info().videoDriver != "offscreen")
        GTEST_SKIP() << "a real display still answered through " << display->Info().videoDriver;
    EXPECT_EQ(display, nullptr) << "SDL's own fallback to an invisible offscreen window is no display";
    EXPECT_NE(error.find("no display available"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    EXPECT_FALSE(SdlDisplay::DisplayAvailable());
}

} // namespace
