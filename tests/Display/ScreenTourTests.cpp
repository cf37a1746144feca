/*
 * Plays the autoplay tour of the whole game against a GL window and judges each picture by its
 * pixels. The loop at the end of the test steps the tour, while the checks sit in the display's
 * render hook, which asks the tour whether the current frame is one to picture. For such a frame
 * the back buffer is read before and after the interface is rendered, so the difference shows what
 * the interface itself drew. The hook and the loop share the tour, the renderer and the set of
 * pictured stops, so the hook has to be removed before those go.
 */
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "Autoplay/ScreenTour.h"
#include "Platform/Backends/GlInterfaceRenderer.h"
#include "Platform/Backends/SdlDisplay.h"
#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"
#include "Platform/UI/UITestDriver.h"
#include "TempDir.h"

using namespace Platform;

namespace {

using Pixels = std::vector<uint8_t>;

// Needs a current GL context. Rows come back bottom first, so row 0 is the lowest line of the
// window, with four bytes for each pixel.
Pixels ReadBack(int w, int h) {
    Pixels p(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    glReadBuffer(GL_BACK);
    // Pack alignment is context state that other code may have changed; 1 rules out row padding,
    // so w * h * 4 bytes is the exact size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// What each picture must show: the objects whose rectangles the interface draws over.
const std::map<std::string, std::vector<std::string>>& RegionsOfEachStop() {
    // Keys are the tour's stop names. The hook looks them up with at(), which throws on a missing
    // key, so a new stop needs an entry here.
    static const std::map<std::string, std::vector<std::string>> regions = {
        {"daily", {"DailyRewardsPopup/Panel/Title", "DailyRewardsPopup/Panel/Days", "DailyRewardsPopup/Panel/Claim"}},
        {"lobby", {"LobbyScreen/Start"}},
        {"settings", {"SettingsPopup/Panel", "SettingsPopup/Panel/Close", "SettingsPopup/Panel/SoundsCheckbox"}},
        {"search", {"OpponentsScreen/Progress", "OpponentsScreen/ConnectionPanel"}},
        {"battle",
         {"GameplayScreen/SafeArea/RoundTimer", "GameplayScreen/SafeArea/Leaderboard", "GameplayScreen/SafeArea/Pause",
          "GameplayScreen/SafeArea/Perks", "GameplayScreen/Joystick/Knob"}},
        {"perk-choice", {"GameplayScreen/PerkChoice/Title", "GameplayScreen/PerkChoice/Sets"}},
        {"result", {"LevelCompletedScreen/Again", "LevelCompletedScreen/Exit"}},
    };
    return regions;
}

// The tour of the shipped game in an offscreen window: every picture has content,
// and the interface visibly draws over the regions of its screen's main parts.
TEST(ScreenTourPictures, EachStopIsDrawnWithItsScreensParts) {
    // Has to precede Open, since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto display = SdlDisplay::Open(SdlDisplayOptions{}, error);
    if (!display) GTEST_SKIP() << "no GL context in this environment: " << error;

    TempDir data;
    EngineOptions options;
    options.headless = true; // simulated clock, silent audio; the window is attached below
    options.assetsRoot = VORAD_SOURCE_ASSETS;
    options.dataDir = data.Path();
    options.simulatedClockStart = 1798794000; // 2027-01-01 09:00
    auto engine = std::make_unique<Engine>(options);
    engine->SetDisplay(display.get());
    // Created after the display, because GL objects need the window's context.
    auto renderer = GlInterfaceRenderer::Create(error);
    ASSERT_NE(renderer, nullptr) << error;
    engine->Boot("Scenes/Base");

    std::set<std::string> pictured;
    auto tour = std::make_unique<Vorad::Autoplay::ScreenTour>(*engine);
    display->onRender = [&](int w, int h) {
        const std::string stop = tour->ShotWanted();
        if (stop.empty()) {
            renderer->Render(w, h);
            return;
        }
        const Pixels before = ReadBack(w, h);
        renderer->Render(w, h);
        const Pixels after = ReadBack(w, h);
        pictured.insert(stop);

        // Not blank: many colours, and no single colour over most of the picture.
        std::map<uint32_t, int> histogram;
        // A step of 16 bytes samples every fourth pixel: 400 x 800 pixels are 1,280,000 bytes and
        // give 80,000 samples, of which one colour must hold fewer than 77,600.
        for (size_t i = 0; i < after.size(); i += 16)
            ++histogram[(uint32_t{after[i]} << 16) | (uint32_t{after[i + 1]} << 8) | after[i + 2]];
        int top = 0;
        for (const auto& [colour, count] : histogram) top = std::max(top, count);
        const auto samples = static_cast<int>(after.size() / 16);
        EXPECT_GT(histogram.size(), 20u) << stop << " looks blank";
        EXPECT_LT(top, samples * 97 / 100) << stop << " is all one colour";

        // Each region: the interface changed a share of its pixels (panels over a
        // dark backdrop may change little, their text and icons do).
        for (const std::string& path : RegionsOfEachStop().at(stop)) {
            GameObject* object = UI::UITestDriver::Find(path);
            // A failed ASSERT returns from the hook alone: the stop's remaining regions are
            // skipped and the tour plays on.
            ASSERT_NE(object, nullptr) << stop << ": no " << path;
            auto* rect = object->GetComponent<UI::UIRect>();
            ASSERT_NE(rect, nullptr) << path;
            const float scale = rect->GetCanvas() ? rect->GetCanvas()->ScaleFactor() : 1.0f;
            const UI::Rect bounds = rect->CanvasBounds();
            // Canvas units become pixels, so 100 to 200 at scale 1.5 is 150 to 300. Both ends are
            // inclusive, hence the clamp to w - 1 and h - 1. No row is flipped: canvas y is taken
            // to grow upwards like the readback's rows.
            const glm::ivec2 lo = glm::clamp(glm::ivec2(bounds.min * scale), glm::ivec2(0), glm::ivec2(w - 1, h - 1));
            const glm::ivec2 hi = glm::clamp(glm::ivec2(bounds.Max() * scale), glm::ivec2(0), glm::ivec2(w - 1, h - 1));
            int changed = 0, total = 0;
            for (int y = lo.y; y <= hi.y; ++y)
                for (int x = lo.x; x <= hi.x; ++x, ++total) {
                    const size_t o = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                    // The bytes promote to int, so a darker pixel gives a negative difference for
                    // abs. A change of 8 in each channel sums to 24 and does not count; 25 does.
                    if (std::abs(before[o] - after[o]) + std::abs(before[o + 1] - after[o + 1]) +
                            std::abs(before[o + 2] - after[o + 2]) >
                        24)
                        ++changed;
                }
            EXPECT_GT(total, 0) << stop << ": " << path << " has no area on screen";
            // More than a twentieth must change: over 500 pixels of 10,000.
            EXPECT_GT(changed, total / 20) << stop << ": little of " << path << " is drawn";
        }
    };

    // At most 36,000 steps of 1/60 s, ten minutes of game time, so a stuck tour fails instead of
    // hanging.
    for (int frame = 0; frame < 60 * 600 && !tour->Finished() && tour->Error().empty(); ++frame)
        tour->Frame(1.0f / 60.0f);
    EXPECT_TRUE(tour->Error().empty()) << tour->Error();
    EXPECT_TRUE(tour->Finished());
    for (const std::string& stop : Vorad::Autoplay::ScreenTour::StopNames())
        EXPECT_TRUE(pictured.count(stop)) << "no picture of " << stop;

    // The hook goes first because it refers to the tour and the renderer. The tour was built on
    // the engine and goes before it; the renderer goes while the display's context still exists,
    // and the display itself outlives them all.
    display->onRender = nullptr;
    tour.reset();
    renderer.reset();
    engine.reset();
}

} // namespace
