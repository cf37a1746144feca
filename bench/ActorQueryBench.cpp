// Target queries as the units make them every frame: each actor asks for its
// enemies in attack range and for its closest enemy, after everyone moved.
// Compares the spatial index with a plain walk of the registry, and counts
// heap allocations per query (steady state should have none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "Actors/Actor.h"
#include "Actors/ActorIndex.h"
#include "Actors/EnemyActorConfig.h"
#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Random.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "UpdateSystem.h"

namespace {
std::atomic<uint64_t> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacement new above takes its memory from malloc, so free is the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class BenchActor : public Vorad::Actors::Actor {
public:
    Vorad::Actors::EnemyActorConfig stats;

protected:
    void Awake() override {
        stats.attackRange = 6;
        config = &stats;
        Actor::Awake();
    }
    float CalculateInitialDamage() override { return 10; }
    float CalculateInitialAttackSpeed() override { return 1; }
    float CalculateInitialMaxHealth() override { return 100; }
    float CalculateInitialArmor() override { return 1; }
    Platform::AssetPath DamageFloatingTextPrefab() const override { return {}; }
    Platform::AssetPath GetHPBar() const override { return {}; }
};

struct Field {
    std::unique_ptr<Platform::Engine> engine;
    std::vector<BenchActor*> actors;

    explicit Field(int count) {
        Platform::EngineOptions o;
        o.headless = true;
        o.assetsRoot = VORAD_SOURCE_ASSETS;
        engine = std::make_unique<Platform::Engine>(o);
        engine->Scenes().CreateScene("Bench");
        Platform::GameObject::Create("Services")->AddComponent<Vorad::UpdateSystem>();
        Platform::Random::Seed(3);
        // A 100 x 100 field, as large as the battle maps, with 8 teams.
        for (int i = 0; i < count; ++i) {
            auto* unit = Platform::GameObject::Create("Unit");
            Platform::GameObject::Create("Body", unit->transform());
            unit->transform()->SetPosition(
                {Platform::Random::Range(-50.0f, 50.0f), 0, Platform::Random::Range(-50.0f, 50.0f)});
            auto* a = unit->AddComponent<BenchActor>();
            a->SetTeam(1 + i % 8);
            actors.push_back(a);
        }
    }
    void MoveEveryone() {
        for (auto* a : actors) a->transform()->SetPosition(a->transform()->Position() + glm::vec3(0.01f, 0, -0.01f));
    }
};

void QueryFrame(benchmark::State& state, bool indexed) {
    Field field(static_cast<int>(state.range(0)));
    Vorad::Actors::ActorIndex::SetEnabled(indexed);
    std::vector<Vorad::Actors::Actor*> out;
    out.reserve(field.actors.size());
    size_t found = 0;
    // One warm-up frame grows every buffer.
    field.MoveEveryone();
    for (auto* a : field.actors) a->GetEnemiesInRange(6, out);
    const uint64_t before = allocations.load();
    uint64_t queries = 0;
    for (auto _ : state) {
        field.MoveEveryone();
        for (auto* a : field.actors) {
            a->GetEnemiesInRange(6, out);
            found += out.size();
            benchmark::DoNotOptimize(a->GetClosestEnemy());
            queries += 2;
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["allocs/query"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(std::max<uint64_t>(queries, 1));
    state.SetItemsProcessed(static_cast<int64_t>(queries));
    Vorad::Actors::ActorIndex::SetEnabled(true);
}

void BM_ActorQueriesIndexed(benchmark::State& state) { QueryFrame(state, true); }
void BM_ActorQueriesRegistryWalk(benchmark::State& state) { QueryFrame(state, false); }

BENCHMARK(BM_ActorQueriesIndexed)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActorQueriesRegistryWalk)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
