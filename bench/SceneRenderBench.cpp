// Frame time and draw calls of a battle at 1080 x 1920 through the GL scene
// renderer, on whatever GL the machine has (llvmpipe here, with
// SDL_VIDEODRIVER=offscreen): the default round, and the same round grown to
// 500 units. Draw calls must not follow the units: they are instanced by mesh
// and material. Skips when no GL context can be had.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <epoxy/gl.h>

#include "Actors/Actor.h"
#include "Battle/LevelController.h"
#include "GameController.h"
#include "GameParameters.h"
#include "Global.h"
#include "ObjectPool.h"
#include "Platform/Backends/GlInterfaceRenderer.h"
#include "Platform/Backends/GlSceneRenderer.h"
#include "Platform/Backends/SdlDisplay.h"
#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"

namespace {

// Renders a running battle offscreen and reports both the time and the draw statistics of a frame.
// It opens a display and a scene renderer, boots the game headless, starts a round, and adds
// battlers until the wanted number is there. Each timed frame steps the game, sets the camera and
// draws. The benchmark's own time covers all of that, while the renderMs counter covers the
// drawing alone.
void BM_BattleFrame(benchmark::State& state) {
    const int unitsWanted = static_cast<int>(state.range(0));
    // A driver already chosen in the environment is kept. The default has to be set before the
    // display is opened.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Platform::SdlDisplayOptions displayOptions;
    displayOptions.width = 1080;
    displayOptions.height = 1920;
    displayOptions.vsync = false;
    std::string error;
    auto display = Platform::SdlDisplay::Open(displayOptions, error);
    if (!display) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    // The renderer is declared after the display, so it is destroyed first, while the display
    // still exists.
    auto renderer = Platform::GlSceneRenderer::Create(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    display->onRender = [&](int w, int h) { renderer->Render(w, h); };

    const auto dir = std::filesystem::temp_directory_path() / ("vorad-scenebench-" + std::to_string(::getpid()));
    {
        Platform::EngineOptions o;
        o.headless = true;
        o.assetsRoot = VORAD_SOURCE_ASSETS;
        o.dataDir = dir;
        o.seed = 1;
        Platform::Engine engine(o);
        engine.Boot("Scenes/Base");
        // The sprites' pictures (rune icons) come from the interface's atlas, as in the game.
        auto interface = Platform::GlInterfaceRenderer::Create(error);
        // The atlas is optional: without an interface renderer the benchmark carries on and the
        // sprites get no atlas.
        if (interface) renderer->SetSpriteAtlas(interface->Icons(), interface->IconTexture());
        auto lobby = [] { return Vorad::GameController::Instance() && Vorad::GameController::Instance()->IsLobby(); };
        for (int i = 0; i < 3000 && !lobby(); ++i) engine.Frame(o.headlessStep);
        const Vorad::GameParameters* parameters = Vorad::Global::GameParameters();
        // One name fewer than maxChampion, as the player fills the remaining place. The name list
        // must be at least that long.
        std::vector<std::string> names(parameters->memberNames.begin(),
                                       parameters->memberNames.begin() + (parameters->maxChampion - 1));
        Vorad::GameController::Instance()->LoadGameplayScene(names);
        auto started = [] {
            return Vorad::LevelController::Instance() && Vorad::LevelController::Instance()->IsLevelStarted();
        };
        for (int i = 0; i < 3000 && !started(); ++i) engine.Frame(o.headlessStep);
        if (!started()) {
            state.SkipWithError("the round did not start");
            return;
        }
        // The neutral battlers come in after 3 s.
        for (int i = 0; i < 300; ++i) engine.Frame(o.headlessStep);

        // This is a reference to the live list, so its size follows the units as they come and go.
        const auto& actors = Vorad::ObjectPool<Vorad::Actors::Actor>::GetList();
        // The focus is a copy of the first actor's position, or the origin when there are none. It
        // stays put when that actor walks on, so the view does not drift.
        const glm::vec3 focus = actors.empty() ? glm::vec3(0.0f) : actors.front()->transform()->Position();
        // More battlers of every kind around the focus, most of them in view.
        const char* kinds[] = {"Actors/Battlers/Swordsman", "Actors/Battlers/Archer", "Actors/Battlers/Magician",
                               "Actors/Battlers/Tank"};
        // The loop relies on each new battler joining the list above, since only that ends it.
        // With 0 wanted it adds nothing and the default round is measured.
        for (int i = 0; static_cast<int>(actors.size()) < unitsWanted; ++i) {
            const float angle = static_cast<float>(i) * 2.39996f;
            // The square root makes the spiral widen ever more slowly, which keeps the crowd about
            // equally dense. Unit 0 stands 1.5 from the focus and unit 100 stands 10.5 away.
            const float radius = 1.5f + 0.9f * std::sqrt(static_cast<float>(i));
            const glm::vec3 at = focus + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
            Platform::Instantiate(kinds[i % 4], at, glm::quat(1, 0, 0, 0));
        }
        engine.Frame(o.headlessStep);

        Platform::Camera* camera = Platform::Camera::Main();
        double renderSeconds = 0;
        auto frame = [&] {
            engine.Frame(o.headlessStep);
            // Set after the engine frame, so it overrides whatever position the game gave the
            // camera during that frame.
            if (camera) camera->transform()->SetPosition(focus + glm::vec3(0, 18, -12));
            const auto start = std::chrono::steady_clock::now();
            display->Render();
            // GL may return before the drawing is done. Waiting here makes the measured time
            // include the drawing itself, not just the handing over of commands.
            glFinish();
            renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        for (int i = 0; i < 5; ++i) frame();
        // Five frames are drawn first to get one-time work out of the way, and their time is then
        // dropped from the sum.
        renderSeconds = 0;
        for (auto _ : state) frame();

        // VORAD_BENCH_SCREENSHOT=prefix keeps the last frame as prefix-<units>.png, to see what was timed.
        if (const char* prefix = std::getenv("VORAD_BENCH_SCREENSHOT")) {
            const std::string path = std::string(prefix) + "-" + std::to_string(unitsWanted) + ".png";
            if (!display->SaveScreenshot(path, error)) state.SkipWithError(error.c_str());
        }
        // The statistics are those of the last frame, unlike renderMs, which is an average over
        // all timed frames.
        const Platform::SceneRenderStats& stats = renderer->LastFrame();
        // Converts the summed seconds to milliseconds per frame: 0.6 s over 30 frames gives 20.
        state.counters["renderMs"] = 1000.0 * renderSeconds / static_cast<double>(state.iterations());
        state.counters["units"] = static_cast<double>(actors.size());
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["shadowCalls"] = stats.shadowDrawCalls;
        state.counters["shadowInstances"] = stats.shadowInstances;
        state.counters["instances"] = stats.meshInstances;
        state.counters["particles"] = stats.particles;
    }
    // The engine's block has ended by now, so nothing of it still uses the folder.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// The iteration count is fixed at 30, so every unit count is averaged over an equally long piece
// of battle.
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

} // namespace
