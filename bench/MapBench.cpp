// Navigation mesh build of each shipped battle map, as it happens when a round loads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Platform/Engine.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"

namespace {

// Loads one map scene into a headless engine, makes it active, and then rebuilds the current
// navigation mesh once per iteration, so loading stays outside the timing. The engine lives in an
// inner block and is gone before its data folder is removed. The process id in the folder name
// keeps parallel runs apart.
void BM_BuildMapNavMesh(benchmark::State& state, const char* map) {
    const auto dir = std::filesystem::temp_directory_path() / ("vorad-mapbench-" + std::to_string(::getpid()));
    {
        Platform::EngineOptions o;
        o.headless = true;
        o.assetsRoot = VORAD_SOURCE_ASSETS;
        o.dataDir = dir;
        Platform::Engine engine(o);
        engine.Scenes().CreateScene("Bench");
        Platform::Scene* scene = engine.Scenes().LoadSceneImmediate(map);
        engine.Scenes().SetActiveScene(scene);
        for (auto _ : state) {
            auto result = Platform::NavMesh::Current().Build();
            if (!result) state.SkipWithError(result.error.c_str());
            benchmark::DoNotOptimize(result.polygons);
        }
    }
    // The error_code form reports a failed removal through ec instead of throwing, so leftovers
    // cannot abort the run.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK_CAPTURE(BM_BuildMapNavMesh, OpenField, "Scenes/OpenField")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildMapNavMesh, Ruins, "Scenes/Ruins")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildMapNavMesh, Gorge, "Scenes/Gorge")->Unit(benchmark::kMillisecond);

} // namespace
