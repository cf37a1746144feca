/*
 * Draws a small hand-built canvas with the interface renderer and checks the picture by reading
 * single pixels. The fixture opens the display first, then the engine and the renderer, and hooks
 * the renderer into the display's render callback. Box and AddImage place elements from their
 * lower left corner, Draw runs one frame and copies the picture into memory, and At and Near look
 * up and compare colours. Without a GL context the test is skipped.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "Platform/Backends/GlInterfaceRenderer.h"
#include "Platform/Backends/SdlDisplay.h"
#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// The interface renderer drawing a hand-made canvas into an offscreen window; the
// pixels are read back. At 540 x 960 one pixel is two canvas units.
class InterfaceRendering : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        SdlDisplayOptions options;
        // Multisampling would blend edge pixels with what lies beside them.
        options.multisampleSamples = 0; // exact pixels
        display = SdlDisplay::Open(options, error);
        // Skipping returns from SetUp at once, but TearDown still runs. It then finds empty
        // pointers, which reset accepts.
        if (!display) GTEST_SKIP() << "no GL context in this environment: " << error;
        EngineOptions engineOptions;
        engineOptions.headless = true;
        engineOptions.assetsRoot = VORAD_SOURCE_ASSETS;
        engineOptions.dataDir = std::filesystem::temp_directory_path() / "vorad-interface-rendering";
        engine = std::make_unique<Engine>(engineOptions);
        engine->Scenes().CreateScene("Scenes/Test");
        renderer = GlInterfaceRenderer::Create(error);
        ASSERT_NE(renderer, nullptr) << error;
        Input::SetScreenSize(540, 960);
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        display->onRender = [this](int w, int h) { renderer->Render(w, h); };
    }
    void TearDown() override {
        // The renderer goes before the display, because GL objects can be released just while
        // their context exists.
        renderer.reset();
        engine.reset();
        display.reset();
    }

    GameObject* Box(const std::string& name, glm::vec2 corner, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        UIRect* r = o->AddComponent<UIRect>();
        // With both anchors on one point the size delta is the full size, and with the pivot there
        // too the position is the box's lower left corner, measured from that of the parent.
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(corner);
        return o;
    }
    Image* AddImage(const std::string& name, const std::string& sprite, glm::vec2 corner, glm::vec2 size,
                    const char* hex, GameObject* parent = nullptr) {
        Image* image = Box(name, corner, size, parent)->AddComponent<Image>();
        image->SetSprite(sprite);
        // The hex text must be valid, as the parsed colour is used without a check.
        image->SetColor(*Color::FromHex(hex));
        return image;
    }

    // One frame: layout and draw lists, then the GL pass; pixels bottom row first.
    void Draw() {
        // The order matters: the frame prepares what the GL pass draws, and the pixels are read
        // from the back buffer without a swap in between, after which its content would no longer
        // be defined.
        engine->Frame(1.0f / 60.0f);
        display->Render();
        pixels.assign(540u * 960u * 4u, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 540, 960, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // At a canvas point (canvas units, y up).
    glm::ivec4 At(glm::vec2 canvasPoint) const {
        // Point (300, 300) is pixel (150, 150) and byte (150 * 540 + 150) * 4 = 324600. There is
        // no bounds check, so points must lie inside the 1080 x 1920 canvas.
        const int x = static_cast<int>(canvasPoint.x * 0.5f), y = static_cast<int>(canvasPoint.y * 0.5f);
        const size_t o = (static_cast<size_t>(y) * 540u + static_cast<size_t>(x)) * 4u;
        return {pixels[o], pixels[o + 1], pixels[o + 2], pixels[o + 3]};
    }
    static bool Near(glm::ivec4 a, glm::ivec3 b, int tolerance = 12) {
        // Compares channel by channel and leaves alpha out.
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    std::unique_ptr<SdlDisplay> display;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlInterfaceRenderer> renderer;
    GameObject* canvasObject = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(InterfaceRendering, ShapesIconsTextGreyAndClipInOneDrawCall) {
    // Comes first so that everything else is drawn over it, and covers the whole canvas so that a
    // gap reads as black.
    AddImage("Backdrop", "", {0, 0}, {1080, 1920}, "#000000");
    AddImage("Panel", "panel_large", {100, 100}, {400, 400}, "#FF0000");
    Image* greyed = AddImage("Greyed", "", {600, 100}, {200, 200}, "#FF0000");
    greyed->SetGreyedOut(true);
    GameObject* view = Box("View", {100, 1000}, {200, 200});
    view->AddComponent<RectMask>();
    AddImage("Wide", "", {0, 0}, {600, 200}, "#00FF00", view);
    Text* label = Box("Label", {100, 1400}, {800, 200})->AddComponent<Text>();
    label->SetText("WWWW");
    label->SetFontSize(150);
    label->SetColor(*Color::FromHex("#FFFFFF"));
    AddImage("Ring", "ring", {600, 600}, {300, 300}, "#0000FF");
    Draw();

    // Shapes, icons, text, grey-out and the mask must all fit into one batch. A change of texture
    // or GL state between elements would split it.
    EXPECT_EQ(renderer->DrawCalls(), 1);
    // The panel: filled in the middle, its corner rounded away.
    EXPECT_TRUE(Near(At({300, 300}), {255, 0, 0}));
    // Four units in from both edges of the panel, which the rounding removes. The next point is
    // just as close to the lower edge but halfway along it.
    EXPECT_TRUE(Near(At({104, 104}), {0, 0, 0})) << "the corner is cut by the radius";
    EXPECT_TRUE(Near(At({300, 104}), {255, 0, 0})) << "the edge between corners is straight";
    // Grey-out keeps brightness but drops the hue.
    const glm::ivec4 g = At({700, 200});
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_GT(g.r, 30);
    // The mask cuts the wide child at its own right edge.
    EXPECT_TRUE(Near(At({200, 1100}), {0, 255, 0}));
    // The view ends at 100 + 200 = 300, while the child alone would reach 700, so green here would
    // mean the mask was ignored.
    EXPECT_TRUE(Near(At({450, 1100}), {0, 0, 0}));
    // The ring: coloured rim, open centre.
    EXPECT_TRUE(Near(At({750, 750}), {0, 0, 0}));
    // Three units inside the ring's left edge at 600, with a wider tolerance because the rim is
    // smoothed there.
    EXPECT_TRUE(Near(At({603, 750}), {0, 0, 255}, 40));
    // Text: some white glyph pixels, and not a filled box.
    int white = 0, total = 0;
    // Steps of two units visit each pixel once: 80 rows of 300, or 24000 samples, of which more
    // than 2400 and fewer than 21600 must be white.
    for (float y = 1420; y < 1580; y += 2)
        for (float x = 100; x < 700; x += 2, ++total)
            if (At({x, y}).r > 200) ++white;
    EXPECT_GT(white, total / 10);
    EXPECT_LT(white, total * 9 / 10);
}

} // namespace
