// One save of the player record: serialise, store, commit. Goal: well under a millisecond.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Platform/Engine.h"
#include "Platform/Preferences.h"
#include "Progress/PlayerProgress.h"

namespace {

using Vorad::Progress::ECurrencyType;
using Vorad::Progress::PlayerProgress;

// Times turning the player record into JSON, and a full save of it, on a typical record filled in
// by MakeTypical. World owns the headless engine and its data folder, and must outlive each use of
// the progress instance, so both benchmarks create it first. Its destructor shuts the engine down
// before removing the folder, as the engine may still use files there until then.
struct World {
    World() {
        dir = std::filesystem::temp_directory_path() / ("vorad-bench-" + std::to_string(::getpid()));
        Platform::EngineOptions o;
        o.headless = true;
        o.assetsRoot = VORAD_SOURCE_ASSETS;
        o.dataDir = dir;
        engine = std::make_unique<Platform::Engine>(o);
    }
    ~World() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<Platform::Engine> engine;
};

// A record as it looks after a few weeks: four heroes, five battler kinds, both currencies.
void MakeTypical(PlayerProgress& p) {
    p.currenciesData.GetCurrencyData(ECurrencyType::Soft).Amount = 48250;
    p.currenciesData.GetCurrencyData(ECurrencyType::Hard).Amount = 120;
    for (int id : {1, 2, 4}) p.heroesData.Unlock(id);
    for (auto& h : p.heroesData.heroDatas) {
        // Experience differs by hero: id 4 gets 1800 + 280 = 2080.
        h.Experience = 1800 + h.Id * 70;
        h.ChampionUpgradesData.damageMultiplier = 1.35f;
        h.ChampionUpgradesData.healthMultiplier = 1.2f;
    }
    for (int id = 1; id <= 5; ++id) p.battlersData.GetBattlerData(id).BattlerUpgradesData.armorMultiplier = 1.15f;
    p.dailyRewardsData.countDayInGame = 23;
}

void BM_PlayerProgressToJson(benchmark::State& state) {
    World world;
    PlayerProgress* p = PlayerProgress::Instance();
    MakeTypical(*p);
    // Handing the text to the benchmark library keeps the compiler from dropping a result nobody
    // reads.
    for (auto _ : state) benchmark::DoNotOptimize(p->ToJson());
}
BENCHMARK(BM_PlayerProgressToJson);

void BM_PlayerProgressSave(benchmark::State& state) {
    World world;
    PlayerProgress* p = PlayerProgress::Instance();
    MakeTypical(*p);
    int n = 0;
    for (auto _ : state) {
        // A new amount each time makes every save differ from the one before, so no pass stores an
        // unchanged record.
        p->currenciesData.GetCurrencyData(ECurrencyType::Soft).Amount = ++n;
        p->Save();
    }
    // The size is taken after the loop, so this extra serialising is not timed.
    state.counters["bytes"] = static_cast<double>(p->ToJson().size());
}
BENCHMARK(BM_PlayerProgressSave)->Unit(benchmark::kMicrosecond);

} // namespace
