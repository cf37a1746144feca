/*
 * Renders real scenes offscreen with the scene renderer and judges them by pixel colours and by
 * the counts of the last frame. SetUp opens the display and the renderer, and each test then calls
 * MakeEngine for an empty scene or the booted game. The tests place cameras and parts, call Draw
 * to render and read back, and look at the result through At or AtWorld. Draw does not advance the
 * game, so a test that needs time to pass steps the engine itself. Without a GL context the tests
 * are skipped.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "Actors/Actor.h"
#include "Battle/LevelController.h"
#include "GameController.h"
#include "GameParameters.h"
#include "Global.h"
#include "ObjectPool.h"
#include "Platform/Backends/GlInterfaceRenderer.h"
#include "Platform/Backends/GlSceneRenderer.h"
#include "Platform/Backends/GlTextures.h"
#include "Platform/Backends/SdlDisplay.h"
#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/Material.h"
#include "Platform/Rendering/MeshRenderer.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "TempDir.h"

namespace {

using namespace Platform;

// Channels from 0 to 255 held as int, so sums and multiples in the comparisons cannot wrap round.
struct Rgb {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
};

// An offscreen window with the scene renderer as its only pass.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlDisplayOptions o;
        o.width = 270;
        o.height = 480;
        o.vsync = false;
        std::string error;
        display = SdlDisplay::Open(o, error);
        // Returns from SetUp before a renderer exists. TearDown still runs and copes with the
        // empty pointers.
        if (!display) GTEST_SKIP() << "no GL context can be had here: " << error;
        renderer = GlSceneRenderer::Create(error);
        ASSERT_TRUE(renderer) << error;
        display->onRender = [this](int w, int h) { renderer->Render(w, h); };
    }
    void TearDown() override {
        // The engine with its scene goes first and the display last, so GL objects released on the
        // way still have their context.
        engine.reset();
        renderer.reset();
        display.reset();
    }

    void MakeEngine(bool boot) {
        EngineOptions o;
        o.headless = true;
        o.assetsRoot = VORAD_SOURCE_ASSETS;
        o.dataDir = data.Path();
        // A fixed clock makes the runs independent of the day they are made on.
        o.simulatedClockStart = 1798761600;
        engine = std::make_unique<Engine>(o);
        if (boot)
            engine->Boot("Scenes/Base");
        else
            engine->Scenes().CreateScene("Scenes/Test");
        display->PumpEvents(); // tells Input the drawable's size
    }

    // Renders a frame and reads it back, bottom row first.
    void Draw() {
        // Reads the back buffer before Present, since its content is undefined after the swap. The
        // size is taken anew each time, and At relies on it matching the pixels.
        display->Render();
        const glm::ivec2 size = display->DrawableSize();
        width = size.x;
        height = size.y;
        pixels.assign(static_cast<size_t>(width * height * 4), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        display->Present();
    }
    Rgb At(int x, int y) const {
        // A point outside the picture reads the nearest edge pixel instead of memory beyond the
        // buffer. In a picture 270 wide, (10, 2) starts at byte (2 * 270 + 10) * 4 = 2200.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const size_t i = static_cast<size_t>((y * width + x) * 4);
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb AtWorld(const Camera& camera, const glm::vec3& world) const {
        // Screen points and the pixels read back both count y from the bottom, so nothing is
        // flipped. The colour is that of whatever is seen at that spot, which need not be the
        // thing at the world point, and the point must lie in front of the camera.
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    Camera* MakeCamera(const glm::vec3& at, const glm::vec3& lookAt) {
        GameObject* o = GameObject::Create("Camera");
        o->transform()->SetPosition(at);
        o->transform()->LookAt(lookAt);
        auto* camera = o->AddComponent<Camera>();
        // Each camera made here claims to be the main one, so a test with a second camera has to
        // take that back.
        camera->SetIsMain(true);
        return camera;
    }
    static MeshRenderer* MakePart(const char* name, PrimitiveShape shape, const glm::vec3& at, const glm::vec3& size,
                                  const MaterialRef& material) {
        GameObject* o = GameObject::Create(name);
        // The position is the middle of the part: a box 2 high at y = 1 stands on the ground at 0.
        o->transform()->SetPosition(at);
        auto* mesh = o->AddComponent<MeshRenderer>();
        mesh->SetShape(shape);
        mesh->SetSize(size);
        mesh->SetSharedMaterial(material);
        return mesh;
    }
    static MaterialRef Paint(const char* name, Color color, bool transparent = false) {
        // Each call makes a new material. Parts that should be drawn together must be given the
        // same reference and not two of equal colour.
        auto m = std::make_shared<Material>(name, color);
        m->transparent = transparent;
        return m;
    }

    // Declared before the engine and so destroyed after it, which keeps the folder in place as
    // long as the engine may use it.
    TempDir data;
    std::unique_ptr<SdlDisplay> display;
    std::unique_ptr<GlSceneRenderer> renderer;
    std::unique_ptr<Engine> engine;
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
};

// Colours, the light's shadow, blending and particles, each where it belongs;
// more parts of one mesh and material add instances, not draw calls.
TEST_F(SceneRendererTest, DrawsLitShadowedAndBlendedPartsInstanced) {
    MakeEngine(false);
    Camera* camera = MakeCamera({0, 10, -10}, {0, 0, 0});
    const MaterialRef ground = Paint("Ground", {0.3f, 0.7f, 0.3f, 1});
    const MaterialRef red = Paint("Red", {0.9f, 0.1f, 0.1f, 1});
    const MaterialRef glass = Paint("Glass", {1, 1, 1, 0.5f}, true);
    MakePart("Ground", PrimitiveShape::Quad, {0, 0, 0}, {40, 0, 40}, ground);
    MakePart("Pillar", PrimitiveShape::Box, {0, 1, 0}, {1, 2, 1}, red);
    MakePart("Pane", PrimitiveShape::Box, {-3, 1, 0}, {2, 2, 0.2f}, glass);
    Draw();
    // A copy, because the second Draw replaces the renderer's own counts.
    const SceneRenderStats first = renderer->LastFrame();

    // The pillar is 1 deep around z = 0, so z = -0.5 is its face towards the camera.
    const Rgb pillar = AtWorld(*camera, {0, 1.2f, -0.5f});
    EXPECT_GT(pillar.r, 2 * pillar.g) << "the red pillar";
    const Rgb open = AtWorld(*camera, {-2, 0, 3});
    EXPECT_GT(open.g, open.r) << "green ground";
    // The light travels down towards +x and +z: the pillar's shadow lies there.
    const Rgb shade = AtWorld(*camera, {0.85f, 0, 1.0f});
    EXPECT_LT(shade.Sum(), open.Sum() * 8 / 10) << "shadow behind the pillar";
    // Through the half-clear pane the ground shows, lightened.
    const Rgb behindPane = AtWorld(*camera, {-3, 0.3f, -0.2f});
    // The pane's own colour has as much blue as green, so the surplus of green must come from the
    // ground behind it.
    EXPECT_GT(behindPane.g, behindPane.b);
    EXPECT_GT(behindPane.Sum(), AtWorld(*camera, {-6, 0, -0.2f}).Sum());

    // Fifty more pillars: instances, not calls.
    for (int i = 0; i < 50; ++i)
        MakePart("Pillar", PrimitiveShape::Box,
                 {-6.0f + static_cast<float>(i % 10) * 1.3f, 1, 6.0f + static_cast<float>(i / 10) * 1.3f}, {1, 2, 1},
                 red);
    // The pillars stand in five rows of ten and share the first one's box shape and material, so
    // the number of calls must stay the same while the instances grow by more than 40.
    Draw();
    EXPECT_EQ(renderer->LastFrame().drawCalls, first.drawCalls);
    EXPECT_GT(renderer->LastFrame().meshInstances, first.meshInstances + 40);

    // A burst of big yellow particles in front of the pillar.
    GameObject* effect = GameObject::Create("Burst");
    effect->transform()->SetPosition({0, 1.2f, -2});
    // Inactive while it is being set up, so the system first becomes active with the values below
    // and not with its defaults.
    effect->SetActive(false);
    auto* burst = effect->AddComponent<ParticleSystem>();
    burst->burstCount = 20;
    // No steady emission, so the burst alone gives the count of 20. Without speed the particles
    // stay at the point sampled below, and a lifetime of 5 seconds outlasts the single frame.
    burst->emissionRate = 0;
    burst->startSpeed = 0;
    burst->startSize = 1.5f;
    burst->startLifetime = 5;
    burst->startColor = {1, 0.9f, 0.1f, 1};
    effect->SetActive(true);
    engine->Frame(1.0f / 60);
    Draw();
    const Rgb spark = AtWorld(*camera, {0, 1.2f, -2});
    // Green tells the two apart: the particles have 0.9 of it and the pillar behind them just 0.1.
    EXPECT_GT(spark.g, 150) << "yellow particles over the red pillar";
    EXPECT_EQ(renderer->LastFrame().particles, 20);
}

// A camera with a target draws into its texture, and only its layers; the
// window's camera leaves those layers out. The texture is the one the
// interface samples.
TEST_F(SceneRendererTest, TargetCamerasDrawTheirOwnLayersIntoTheirTexture) {
    MakeEngine(false);
    constexpr int kStageLayer = 7;
    Camera* window = MakeCamera({0, 10, -10}, {0, 0, 0});
    // Everything except bit 7. The stage camera gets bit 7 alone, so no layer is drawn by both.
    window->SetCullingMask(~(1u << kStageLayer));
    Camera* stage = MakeCamera({0, 1, -4}, {0, 1, 0});
    // Leaves the window's camera as the main one.
    stage->SetIsMain(false);
    stage->SetCullingMask(1u << kStageLayer);
    auto texture = std::make_shared<RenderTexture>(glm::ivec2(64, 48));
    stage->SetTargetTexture(texture);
    MakePart("Floor", PrimitiveShape::Quad, {0, 0, 0}, {40, 0, 40}, Paint("Floor", {0.3f, 0.7f, 0.3f, 1}));
    MeshRenderer* model =
        MakePart("Model", PrimitiveShape::Box, {0, 1, 0}, {1, 1, 1}, Paint("Red", {0.9f, 0.1f, 0.1f, 1}));
    model->gameObject()->SetLayer(kStageLayer);
    Draw();
    EXPECT_EQ(renderer->LastFrame().cameras, 2);
    // The middle of the model's front face. Floor colour here means the window's camera looked
    // straight through it.
    const Rgb floorWhereTheModelIs = AtWorld(*window, {0, 1, -0.5f});
    EXPECT_GT(floorWhereTheModelIs.g, floorWhereTheModelIs.r) << "the window does not show the stage's layer";

    const unsigned colour = GlTextureFor(*texture);
    ASSERT_NE(colour, 0u);
    EXPECT_EQ(GlTextureFor(*texture), colour) << "made once, then kept";
    std::vector<unsigned char> image(64 * 48 * 4);
    // Binds the texture's own framebuffer so that the read takes its image and not the window's.
    // Binding 0 afterwards gives later reads the window again.
    glBindFramebuffer(GL_FRAMEBUFFER, GlFramebufferFor(*texture));
    glReadPixels(0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Row 24, column 32 of 64 x 48 pixels, at byte (24 * 64 + 32) * 4 = 6272.
    const unsigned char* centre = &image[(24 * 64 + 32) * 4];
    EXPECT_GT(centre[0], 2 * centre[1]) << "the model, red, in the middle of its image";
    const unsigned char* corner = &image[0];
    EXPECT_EQ(corner[3], 0) << "around it the image is clear: the floor is not on the stage's layer";
}

// The real battle: boot, start a round, look at the player's champion; every
// unit in view covers pixels that change when its parts are hidden.
TEST_F(SceneRendererTest, ABattleShowsItsUnits) {
    MakeEngine(true);
    // The controller does not exist in the first frames of the boot, so its absence counts as not
    // ready. The wait below ends after 3000 frames, or 50 seconds of game time.
    auto lobby = [] { return Vorad::GameController::Instance() && Vorad::GameController::Instance()->IsLobby(); };
    for (int i = 0; i < 3000 && !lobby(); ++i) engine->Frame(1.0f / 60);
    ASSERT_TRUE(lobby());
    const auto* parameters = Vorad::Global::GameParameters();
    // Takes the first maxChampion - 1 names, seven if the maximum were 8. The list must hold at
    // least that many.
    std::vector<std::string> names(parameters->memberNames.begin(),
                                   parameters->memberNames.begin() + (parameters->maxChampion - 1));
    Vorad::GameController::Instance()->LoadGameplayScene(names);
    auto started = [] {
        return Vorad::LevelController::Instance() && Vorad::LevelController::Instance()->IsLevelStarted();
    };
    for (int i = 0; i < 3000 && !started(); ++i) engine->Frame(1.0f / 60);
    ASSERT_TRUE(started());
    // 240 frames are 4 seconds, one more than the battlers need.
    for (int i = 0; i < 240; ++i) engine->Frame(1.0f / 60); // battlers come in after 3 s

    Camera* camera = Camera::Main();
    ASSERT_TRUE(camera);
    const auto& actors = Vorad::ObjectPool<Vorad::Actors::Actor>::GetList();
    ASSERT_FALSE(actors.empty());
    const glm::vec3 focus = actors.front()->transform()->Position();
    // No engine frame runs from here on. The game therefore cannot move the camera back, and the
    // units stand still between the two pictures compared below.
    camera->transform()->SetPosition(focus + glm::vec3(0, 18, -12));
    Draw();
    EXPECT_GT(renderer->LastFrame().meshInstances, 10);

    // Not blank: the frame holds many colours, not the clear colour alone.
    std::vector<int> seen;
    // Looks at every seventh pixel both ways and sorts colours into 16 steps per channel, so
    // slight shading does not count as a new colour. (200, 100, 50) becomes 12 * 256 + 6 * 16 + 3
    // = 3171.
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 7) {
            const Rgb c = At(x, y);
            const int key = (c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16;
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
        }
    EXPECT_GT(seen.size(), 8u);

    // Units in the picture, sampled at their bodies' height.
    std::vector<glm::ivec2> spots;
    std::vector<Vorad::Actors::Actor*> inView;
    for (auto* actor : actors) {
        const glm::vec3 p = camera->WorldToScreenPoint(actor->transform()->Position() + glm::vec3(0, 0.8f, 0));
        // Leaves out units behind the camera and those within 10 pixels of the border. Otherwise
        // At would clamp their points and compare edge pixels that do not belong to them.
        if (p.z <= 0 || p.x < 10 || p.y < 10 || p.x > static_cast<float>(width - 10) ||
            p.y > static_cast<float>(height - 10))
            continue;
        spots.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
        inView.push_back(actor);
    }
    ASSERT_FALSE(spots.empty()) << "no unit in view around " << focus.x << ", " << focus.z;
    std::vector<Rgb> withUnits;
    // Has to be kept now, because the next Draw overwrites the pixels.
    for (auto s : spots) withUnits.push_back(At(s.x, s.y));
    std::vector<Renderer*> parts;
    for (auto* actor : inView) actor->gameObject()->GetComponentsInChildren(parts);
    for (auto* part : parts) part->SetVisible(false);
    Draw();
    int changed = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        const Rgb now = At(spots[i].x, spots[i].y);
        // The three channel differences are added up, and a total of 30 or less is taken as no
        // change.
        if (std::abs(now.r - withUnits[i].r) + std::abs(now.g - withUnits[i].g) + std::abs(now.b - withUnits[i].b) > 30)
            ++changed;
    }
    // At least eight in ten, written with whole numbers: of five units four must change, as 4 * 10
    // >= 5 * 8. The rest may be hidden behind something else.
    EXPECT_GE(changed * 10, static_cast<int>(spots.size()) * 8) << changed << " of " << spots.size() << " units drawn";
}

// Sprites show their pictures from the interface's sprite set: a bitmap where its
// cell is drawn and nothing around it, a ring shape around its hole; without a
// sprite set the same sprite is a plain tinted square.
TEST_F(SceneRendererTest, SpritesShowTheirPicturesFromTheSpriteSet) {
    MakeEngine(false);
    std::string error;
    // Needed for its sprite set alone, as the display's callback runs just the scene renderer. It
    // has to live until the last Draw that uses its texture.
    auto interface = GlInterfaceRenderer::Create(error);
    ASSERT_TRUE(interface) << error;
    Camera* camera = MakeCamera({0, 6, -8}, {0, 1, 0});
    MakePart("Ground", PrimitiveShape::Quad, {0, 0, 0}, {40, 0, 40}, Paint("Ground", {0.3f, 0.7f, 0.3f, 1}));
    auto makeSprite = [](const char* name, const glm::vec3& at, const Color& color) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        auto* sprite = o->AddComponent<SpriteRenderer>();
        // One name serves both the object and the picture it shows.
        sprite->sprite = name;
        sprite->size = {2, 2};
        sprite->color = color;
        return sprite;
    };
    makeSprite("icon_heart", {-1.5f, 1, 0}, {1, 0.1f, 0.1f, 1});
    makeSprite("ring", {1.5f, 1, 0}, {0.1f, 0.2f, 1, 1});
    const glm::vec3 right = camera->transform()->Right(), up = camera->transform()->Up();
    auto at = [&](const glm::vec3& center, float u, float v) {
        // u and v are fractions of the 2 x 2 sprite from its centre, with 0.5 at the edge, taken
        // along the camera's own axes because the sprite faces it. So u = 0.45 is 0.9 units to the
        // right.
        return AtWorld(*camera, center + right * (2 * u) + up * (2 * v));
    };
    auto reddish = [](Rgb c) { return c.r > 2 * c.g && c.r > 2 * c.b; };
    // Asks less of blue against green than against red, because the tint itself holds some green.
    auto bluish = [](Rgb c) { return c.b > 2 * c.r && c.b > c.g; };
    auto grass = [](Rgb c) { return c.g > c.r && c.g > c.b; };

    // Has to come before the sprite set is handed over, since this picture shows the plain
    // squares. The second sample, close to a corner, proves that the square is filled that far.
    Draw();
    EXPECT_TRUE(reddish(at({-1.5f, 1, 0}, 0, 0))) << "without a sprite set: a tinted square";
    EXPECT_TRUE(reddish(at({-1.5f, 1, 0}, 0.45f, 0.45f)));

    renderer->SetSpriteAtlas(interface->Icons(), interface->IconTexture());
    Draw();
    EXPECT_EQ(renderer->LastFrame().sprites, 2);
    EXPECT_TRUE(reddish(at({-1.5f, 1, 0}, 0, 0))) << "the heart, tinted red";
    // The same corners that were red before must now show the ground, so the picture's clear parts
    // are left out.
    for (const float u : {-0.45f, 0.45f})
        for (const float v : {-0.45f, 0.45f})
            EXPECT_TRUE(grass(at({-1.5f, 1, 0}, u, v))) << "around the heart: " << u << ", " << v;
    EXPECT_TRUE(grass(at({1.5f, 1, 0}, 0, 0))) << "the ring's hole";
    // The circle reaches 0.5 from the centre, so 0.48 lies within the rim. The diagonal point
    // below is about 0.64 away and falls outside it, though still inside the sprite's square.
    EXPECT_TRUE(bluish(at({1.5f, 1, 0}, 0.48f, 0))) << "the ring itself";
    EXPECT_TRUE(grass(at({1.5f, 1, 0}, 0.45f, 0.45f))) << "outside the ring";
}

} // namespace
