// The vorad executable: parses options, picks the backends and runs the frames.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Autoplay/AutoplayReport.h"
#include "Autoplay/AutoplayRunner.h"
#include "Autoplay/ScreenTour.h"
#include "Platform/AssetChecks.h"
#include "Platform/AssetError.h"
#include "Platform/Assets.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Backends/GlInterfaceRenderer.h"
#include "Platform/Backends/GlSceneRenderer.h"
#include "Platform/Backends/GlTextures.h"
#include "Platform/Backends/SdlDisplay.h"
#include "Platform/Backends/SdlMixerAudio.h"
#include "Platform/DeviceClock.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Time.h"
#include "Platform/UI/EventSystem.h"
#include "Startup/CommandLine.h"

namespace {

// A signal handler may portably do little more than write an object of this type, so it just
// raises the flag. The frame loop in Run reads it between frames.
volatile std::sig_atomic_t g_interrupted = 0;

// The handler does not end the process. The current frame finishes, the loop stops at its next
// test, and Run still logs its summary and finishes the autoplay report.
void OnSignal(int) { g_interrupted = 1; }

int64_t TodayAtNine() {
    // The simulated clock starts on today's date, so headless runs look like a real day.
    const Platform::LocalDateTime now = Platform::DeviceClock::FromMilliseconds([] {
        // The real clock is selected before it is read, so the date comes from the device. The
        // lambda runs while the argument is evaluated, hence ahead of FromMilliseconds.
        Platform::DeviceClock::UseReal();
        return Platform::DeviceClock::LocalMilliseconds();
    }());
    // The result is in seconds, although the clock was read in milliseconds. A day count of 20000
    // gives 20000 * 86400 + 32400 = 1728032400, nine in the morning of that day.
    return Platform::DeviceClock::DaysFromCivil(now.year, now.month, now.day) * 86400 + 9 * 3600;
}

// Prints the run's summary, writes the report if asked; the exit code of an autoplay run.
int FinishAutoplay(const Vorad::Startup::CommandLine& options, Vorad::Autoplay::AutoplayRunner& runner) {
    // Finish comes first because the printed summary and the written file are both read from the
    // report it returns.
    const Vorad::Autoplay::AutoplayReport& report = runner.Finish();
    std::printf("autoplay: %zu of %d rounds in %.2f s (%.1f s of game time), frames %.3f ms mean, %.3f ms p99, "
                "peak memory %.1f MB\n",
                report.Rounds().size(), runner.Bot().RoundsWanted(), report.WallSeconds(), report.SimulatedSeconds(),
                report.FrameMsMean(), report.FrameMsP99(), report.PeakRssMb());
    std::printf("%s\n", report.Player().Line().c_str());
    // Redirected output is buffered in blocks, so without the flush the error lines below could
    // appear ahead of the summary.
    std::fflush(stdout);
    int code = 0;
    // A failed write does not return early: the stall check below still runs, so one run can print
    // both messages.
    if (!options.report.empty()) {
        std::string error;
        if (!report.Write(options.report, error)) {
            std::fprintf(stderr, "vorad: %s\n", error.c_str());
            code = 1;
        }
    }
    // Ending with fewer rounds than wanted is not in itself a failure here. A failed report or a
    // stalled runner is what makes the code 1.
    if (runner.Stalled()) {
        std::fprintf(stderr, "vorad: autoplay stopped: %s\n", runner.Error().c_str());
        code = 1;
    }
    return code;
}

// Options are taken by value because a missing window switches autoplay on in this copy. The order
// of the locals matters: they are destroyed in reverse, so the runner and the tour go before the
// engine they were given, and the renderers before the display. Returns 0 on success, 1 for a
// failed run and 2 for a picture request without a window.
int Run(Vorad::Startup::CommandLine options, const char* argv0) {
    Platform::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    // Without a given seed the engine gets 1, so unseeded runs start from the same seed. The
    // autoplay bot is later handed this same value.
    engineOptions.seed = options.seedGiven ? options.seed : 1;
    engineOptions.simulatedClockStart = options.startDate ? *options.startDate : TodayAtNine();
    engineOptions.dataDir = options.dataDir;
    engineOptions.assetsRoot =
        options.assetsDir.empty() ? Platform::Assets::FindDefaultRoot(argv0) : std::filesystem::path(options.assetsDir);
    // Tested before an engine exists, so a wrong folder ends with a message that names it instead
    // of a failure somewhere in loading.
    if (!std::filesystem::is_directory(engineOptions.assetsRoot / "Scenes")) {
        std::fprintf(stderr, "vorad: no game data in '%s' (expected a Scenes folder there)\n",
                     engineOptions.assetsRoot.string().c_str());
        return 1;
    }

    // The check needs an engine but no window, so it runs and returns before the display is
    // opened. Unread files fail it as broken ones do: 0 broken and 1 unread returns 1.
    if (options.checkAssets) {
        Platform::Engine engine(engineOptions);
        std::vector<Platform::AssetError> errors;
        std::vector<std::string> unknown;
        Platform::AssetChecks::CheckAll(errors, unknown);
        for (auto& e : errors) std::fprintf(stderr, "vorad: %s\n", e.what());
        for (auto& name : unknown)
            std::fprintf(stderr, "vorad: assets/%s.json: nothing reads this file\n", name.c_str());
        std::printf("%zu broken, %zu unread\n", errors.size(), unknown.size());
        return errors.empty() && unknown.empty() ? 0 : 1;
    }

    std::unique_ptr<Platform::SdlDisplay> display;
    // A negative value means no limit. Zero is a real limit and runs no frame at all.
    int frameLimit = options.frames;
    if (!options.headless) {
        Platform::SdlDisplayOptions displayOptions;
        displayOptions.fullscreen = options.fullscreen;
        std::string error;
        display = Platform::SdlDisplay::Open(displayOptions, error);
        if (!display) {
            std::fprintf(stderr, "vorad: %s; the bot plays a headless round instead\n", error.c_str());
            // Both switches are needed: headless sends the loop down the branch that does not
            // touch the null display, and autoplay creates the runner that plays the round.
            engineOptions.headless = true;
            options.autoplay = true;
        }
    }
    // This stands after the attempt to open a window, so it also catches a run that wanted one and
    // failed to get it. With both options given, the message names the tour.
    if ((!options.screenshot.empty() || !options.tour.empty()) && !display) {
        std::fprintf(stderr, "vorad: %s needs a window (SDL_VIDEODRIVER=offscreen works without a screen)\n",
                     options.tour.empty() ? "--screenshot" : "--tour");
        return 2;
    }

    // The tour's pictures follow the simulated clock, so they come out the same on any machine.
    if (display && !options.tour.empty()) engineOptions.headless = true;
    // The engine is built from the options as they now stand, since the window fallback or a tour
    // may have changed headless above.
    Platform::Engine engine(engineOptions);
    if (display) {
        const auto& info = display->Info();
        Platform::Log::Info("window: ", info.videoDriver, ", ", info.glRenderer, " (", info.glVersion, ")");
        engine.SetDisplay(display.get());
        // Sound needs a device; without one the game plays on in silence.
        std::string audioError;
        if (auto mixer = Platform::SdlMixerAudio::Open(audioError)) {
            Platform::Log::Info("audio: ", mixer->DriverName(), ", ", mixer->DeviceRate(), " Hz");
            Platform::Audio::SetBackend(std::move(mixer));
        } else {
            Platform::Log::Warning("audio: ", audioError, "; the game plays without sound");
        }
    }
    // A missing scene renderer is logged and the run goes on with the interface alone, whereas a
    // missing interface renderer ends the run below.
    std::unique_ptr<Platform::GlSceneRenderer> sceneRenderer;
    if (display) {
        std::string error;
        sceneRenderer = Platform::GlSceneRenderer::Create(error);
        if (!sceneRenderer) Platform::Log::Error("the scene cannot be drawn: ", error);
    }
    // Each frame's picture, in order: the scene, the interface over it, then the screenshots of it all.
    std::vector<std::function<void(int, int)>> renderPasses;
    if (sceneRenderer) renderPasses.push_back([&](int width, int height) { sceneRenderer->Render(width, height); });
    std::unique_ptr<Platform::GlInterfaceRenderer> interfaceRenderer;
    if (display) {
        std::string error;
        interfaceRenderer = Platform::GlInterfaceRenderer::Create(error);
        if (!interfaceRenderer) {
            std::fprintf(stderr, "vorad: the interface cannot be drawn: %s\n", error.c_str());
            return 1;
        }
        // Off-screen images are the textures the scene renderer draws cameras into.
        interfaceRenderer->SetTextureLookup([](const Platform::RenderTexture& t) { return Platform::GlTextureFor(t); });
        // Sprites in the scene (rune icons, ground marks) are pictures of the interface's sprite set.
        if (sceneRenderer) sceneRenderer->SetSpriteAtlas(interfaceRenderer->Icons(), interfaceRenderer->IconTexture());
        renderPasses.push_back([&](int width, int height) { interfaceRenderer->Render(width, height); });
    }
    bool screenshotDone = options.screenshot.empty();
    int exitCode = 0;
    if (display && !screenshotDone) {
        renderPasses.push_back([&](int, int) {
            // The small allowance accepts a frame that rounding left just short of the moment.
            // Asked for 2.0, a time of 1.9999995 counts as 2.0000005 and the picture is taken.
            if (screenshotDone || Platform::Time::TimeSinceStart() + 1e-6 < options.screenshotAt) return;
            std::string error;
            if (display->SaveScreenshot(options.screenshot, error)) {
                Platform::Log::Info("screenshot written to ", options.screenshot);
            } else {
                std::fprintf(stderr, "vorad: %s\n", error.c_str());
                exitCode = 1;
            }
            // Set after a failed save too, so a bad path gives one message and not one per frame.
            screenshotDone = true;
            // A screenshot run ends with the picture unless a frame count was asked for.
            if (options.frames < 0) engine.RequestQuit();
        });
    }
    std::unique_ptr<Vorad::Autoplay::ScreenTour> tour;
    if (display && !options.tour.empty()) {
        // The pass is registered before the tour exists and captures the pointer by reference.
        // Frames drawn before the tour is created find it null and save nothing, as do frames for
        // which no shot is wanted.
        renderPasses.push_back([&](int, int) {
            if (!tour || tour->ShotWanted().empty()) return;
            const auto path = (std::filesystem::path(options.tour) / (tour->ShotWanted() + ".png")).string();
            std::string error;
            if (display->SaveScreenshot(path, error)) {
                Platform::Log::Info("screenshot written to ", path);
            } else {
                std::fprintf(stderr, "vorad: %s\n", error.c_str());
                exitCode = 1;
            }
        });
    }
    if (display)
        display->onRender = [&](int width, int height) {
            for (auto& pass : renderPasses) pass(width, height);
        };
    engine.Boot("Scenes/Base");
    if (!options.tour.empty()) {
        std::error_code made;
        // The error code form keeps a failure from throwing here. Saves that fail are reported one
        // by one by the pass above.
        std::filesystem::create_directories(options.tour, made);
        tour = std::make_unique<Vorad::Autoplay::ScreenTour>(engine);
    }
    std::unique_ptr<Vorad::Autoplay::AutoplayRunner> autoplay;
    if (options.autoplay) {
        autoplay = std::make_unique<Vorad::Autoplay::AutoplayRunner>(engine, options.rounds, engineOptions.seed);
        autoplay->RoundFinished = [](const Vorad::Autoplay::RoundResult& round) {
            std::printf("%s\n", Vorad::Autoplay::AutoplayReport::Line(round).c_str());
            std::fflush(stdout);
        };
    }
    // A tour takes precedence over autoplay and advances by a fixed sixtieth of a second, whatever
    // delta it is passed.
    auto frame = [&](float delta) {
        if (tour)
            tour->Frame(1.0f / 60.0f);
        else if (autoplay)
            autoplay->Frame(delta);
        else
            engine.Frame(delta);
    };

    using Clock = std::chrono::steady_clock;
    // Read after booting, so that loading time does not end up in the first frame's delta.
    auto last = Clock::now();
    int frames = 0;
    // The conditions are tested between frames, so a quit, a signal or a stall lets the running
    // frame complete.
    while (!engine.QuitRequested() && !g_interrupted && (frameLimit < 0 || frames < frameLimit) &&
           !(autoplay && (autoplay->Finished() || autoplay->Stalled())) &&
           !(tour && (tour->Finished() || !tour->Error().empty()))) {
        // Fixed steps without sleeping: the run goes as fast as the machine allows. A tour with a
        // window also comes through here.
        if (engineOptions.headless) {
            frame(engineOptions.headlessStep);
        } else {
            // The on-screen keyboard and text events follow the focused text field.
            display->SetTextInputActive(Platform::UI::EventSystem::TextInputWanted());
            // The delta runs from start to start, so it includes the drawing and the sleep of the
            // frame before.
            const auto start = Clock::now();
            frame(std::chrono::duration<float>(start - last).count());
            last = start;
            // Vsync paces most displays; this keeps the target rate where it is refused.
            const int fps = Platform::Time::TargetFrameRate();
            // The deadline counts from the frame's start, so work already done shortens the sleep.
            // At 60 frames a second a 10 ms frame sleeps about 6.7 ms, and one over 16.7 ms does
            // not wait.
            if (fps > 0 && !tour)
                std::this_thread::sleep_until(
                    start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
        }
        ++frames;
    }

    auto* scenes = Platform::SceneManager::Instance();
    // Index 1 is read only when at least two scenes are loaded. Otherwise, or without a manager,
    // the log says none.
    const std::string content = scenes && scenes->SceneCount() > 1 ? scenes->GetSceneAt(1)->Path() : "none";
    Platform::Log::Info("ran ", frames, " frames (", Platform::Time::TimeSinceStart(),
                        " s of game time); scene: ", content);
    if (tour && !tour->Error().empty()) {
        std::fprintf(stderr, "vorad: %s\n", tour->Error().c_str());
        exitCode = 1;
    }
    if (autoplay) {
        const int code = FinishAutoplay(options, *autoplay);
        // An earlier screenshot or tour failure keeps its code. Autoplay's result fills in only
        // where nothing has failed so far.
        if (exitCode == 0) exitCode = code;
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Vorad::Startup::CommandLine options;
    std::string error;
    if (!Vorad::Startup::CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "vorad: %s\n", error.c_str());
        return 2;
    }
    // Help and version answer before the handlers are set and before game data is looked for, so
    // they work without any.
    if (options.help) {
        std::fputs(Vorad::Startup::CommandLine::Help().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("vorad %s\n", Platform::DeviceClock::ApplicationVersion().c_str());
        return 0;
    }
    if (!options.logLevel.empty()) {
        Platform::LogLevel level;
        Platform::Log::ParseLevel(options.logLevel, level);
        Platform::Log::SetLevel(level);
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        // The first matching handler wins, so broken data is caught ahead of the general case.
        // Run's locals are already destroyed when either message is printed.
        return Run(options, argv[0]);
    } catch (const Platform::AssetError& e) {
        std::fprintf(stderr, "vorad: broken game data: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorad: stopped by an error: %s\n", e.what());
        return 1;
    }
}
