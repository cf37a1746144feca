// One default round in the headless runner: the full rival count, the bot on
// the player's side, timed from the round's start to its end (300 s of game
// time unless a rule ends it sooner). Goal: under 0.3 s of wall time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Autoplay/AutoplayBot.h"
#include "Battle/LevelController.h"
#include "GameController.h"
#include "GameParameters.h"
#include "Global.h"
#include "Platform/Engine.h"
#include "Platform/Time.h"

namespace {

// Plays whole rounds and times only the part between the round's start and its end. Each iteration
// boots a fresh engine, waits for the lobby, loads a battle with a chosen list of rivals and waits
// for it to start, all with the clock paused. The bot and the engine then alternate until the game
// is over. Shutdown and removal of the data folder are again outside the timing.
void BM_DefaultRound(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("vorad-roundbench-" + std::to_string(::getpid()));
    double gameSeconds = 0;
    int frames = 0;
    std::string scene;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Platform::EngineOptions o;
            o.headless = true;
            o.assetsRoot = VORAD_SOURCE_ASSETS;
            o.dataDir = dir;
            o.seed = 1;
            Platform::Engine engine(o);
            engine.Boot("Scenes/Base");
            auto lobby = [] {
                auto* game = Vorad::GameController::Instance();
                return game && game->IsLobby();
            };
            // The wait is limited to 3000 frames, so a boot that never reaches the lobby cannot
            // hang the run.
            for (int i = 0; i < 3000 && !lobby(); ++i) engine.Frame(o.headlessStep);
            // The search draws how many rivals come; the benchmark wants all of them.
            const Vorad::GameParameters* parameters = Vorad::Global::GameParameters();
            // Takes one name fewer than maxChampion, so a limit of 8 gives 7 rivals. The list must
            // hold at least that many names, as the range is not checked.
            std::vector<std::string> names(parameters->memberNames.begin(),
                                           parameters->memberNames.begin() + (parameters->maxChampion - 1));
            Vorad::GameController::Instance()->LoadGameplayScene(names);
            auto started = [] {
                auto* level = Vorad::LevelController::Instance();
                return level && level->IsLevelStarted();
            };
            for (int i = 0; i < 3000 && !started(); ++i) engine.Frame(o.headlessStep);
            if (!started()) {
                state.SkipWithError("the round did not start");
                break;
            }
            scene = Vorad::GameController::Instance()->LastGameplayScene();
            Vorad::Autoplay::AutoplayBot bot(1, o.seed);
            const double start = Platform::Time::TimeSinceStart();
            // Allows 60 frames per second of the round and two seconds more. A duration of 300
            // gives 18120 frames, after which the loop ends even without a game over.
            const int limit = (parameters->roundDuration + 2) * 60;
            frames = 0;
            state.ResumeTiming();
            for (; frames < limit && !Vorad::LevelController::Instance()->IsGameOver(); ++frames) {
                // The bot acts first, so its input is there for the frame that follows.
                bot.BeforeFrame();
                engine.Frame(o.headlessStep);
            }
            state.PauseTiming();
            gameSeconds = Platform::Time::TimeSinceStart() - start;
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        state.ResumeTiming();
    }
    // These values are overwritten in every iteration, so the counters and the label describe the
    // last round.
    state.counters["gameSeconds"] = gameSeconds;
    state.counters["frames"] = frames;
    state.SetLabel(scene);
}
BENCHMARK(BM_DefaultRound)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
