// The vorad executable: parses options, picks the backends and runs the frames.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Platform/AssetChecks.h"
#include "Platform/AssetError.h"
#include "Platform/Assets.h"
#include "Platform/DeviceClock.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/SceneManager.h"
#include "Platform/Scene.h"
#include "Platform/Time.h"
#include "Startup/CommandLine.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnSignal(int) { g_interrupted = 1; }

int64_t TodayAtNine() {
    // The simulated clock starts on today's date, so headless runs look like a real day.
    const Platform::LocalDateTime now = Platform::DeviceClock::FromMilliseconds([] {
        Platform::DeviceClock::UseReal();
        return Platform::DeviceClock::LocalMilliseconds();
    }());
    return Platform::DeviceClock::DaysFromCivil(now.year, now.month, now.day) * 86400 + 9 * 3600;
}

int Run(const Vorad::Startup::CommandLine& options, const char* argv0) {
    Platform::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.seed = options.seedGiven ? options.seed : 1;
    engineOptions.simulatedClockStart = options.startDate ? *options.startDate : TodayAtNine();
    engineOptions.assetsRoot =
        options.assetsDir.empty() ? Platform::Assets::FindDefaultRoot(argv0) : std::filesystem::path(options.assetsDir);
    if (!std::filesystem::is_directory(engineOptions.assetsRoot / "Scenes")) {
        std::fprintf(stderr, "vorad: no game data in '%s' (expected a Scenes folder there)\n",
                     engineOptions.assetsRoot.string().c_str());
        return 1;
    }

    if (options.checkAssets) {
        Platform::Engine engine(engineOptions);
        std::vector<Platform::AssetError> errors;
        std::vector<std::string> unknown;
        Platform::AssetChecks::CheckAll(errors, unknown);
        for (auto& e : errors) std::fprintf(stderr, "vorad: %s\n", e.what());
        for (auto& name : unknown) std::fprintf(stderr, "vorad: assets/%s.json: nothing reads this file\n", name.c_str());
        std::printf("%zu broken, %zu unread\n", errors.size(), unknown.size());
        return errors.empty() && unknown.empty() ? 0 : 1;
    }

    if (!options.headless) {
        std::fprintf(stderr, "vorad: the window is not available yet; running headless instead\n");
        engineOptions.headless = true;
    }

    Platform::Engine engine(engineOptions);
    engine.Boot("Scenes/Base");

    int frames = 0;
    while (!engine.QuitRequested() && !g_interrupted && (options.frames < 0 || frames < options.frames)) {
        engine.Frame(engineOptions.headlessStep);
        ++frames;
    }

    auto* scenes = Platform::SceneManager::Instance();
    const std::string content = scenes && scenes->SceneCount() > 1 ? scenes->GetSceneAt(1)->Path() : "none";
    Platform::Log::Info("ran ", frames, " frames (", Platform::Time::TimeSinceStart(), " s of game time); scene: ",
                        content);
    return 0;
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
        return Run(options, argv[0]);
    } catch (const Platform::AssetError& e) {
        std::fprintf(stderr, "vorad: broken game data: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorad: stopped by an error: %s\n", e.what());
        return 1;
    }
}
