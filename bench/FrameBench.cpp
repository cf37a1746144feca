// Costs of the per-frame machinery: the update loop, events and template copies.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Platform/Assets.h"
#include "Platform/Engine.h"
#include "Platform/Event.h"
#include "Platform/GameObject.h"
#include "Platform/SceneManager.h"
#include "Platform/Template.h"
#include "UpdateSystem.h"

namespace {

// Measures three costs separately: a whole engine frame with many registered objects, raising an
// event with several subscribers, and copying then destroying a screen template. The frame and
// template runs build a headless engine with an empty scene and an UpdateSystem component; the
// event run needs neither. Ticker is the cheapest possible updatable, so the frame figure is
// mostly dispatch.
struct Ticker : Vorad::IUpdatable {
    float sum = 0;
    void UpdateObject(Vorad::UpdateLayer, float dt) override { sum += dt; }
};

std::unique_ptr<Platform::Engine> MakeEngine() {
    Platform::EngineOptions o;
    o.headless = true;
    o.assetsRoot = VORAD_SOURCE_ASSETS;
    auto e = std::make_unique<Platform::Engine>(o);
    e->Scenes().CreateScene("Bench");
    Platform::GameObject::Create("Services")->AddComponent<Vorad::UpdateSystem>();
    return e;
}

// One frame with n objects on Update and LateUpdate (like actors).
void BM_FrameWithUpdatables(benchmark::State& state) {
    auto engine = MakeEngine();
    // The vector gets its full size before registration, because AddToUpdate is given the address
    // of each ticker and later growth would move them.
    std::vector<Ticker> tickers(static_cast<size_t>(state.range(0)));
    for (auto& t : tickers)
        Vorad::UpdateSystem::AddToUpdate(&t, Vorad::UpdateLayer::Update | Vorad::UpdateLayer::LateUpdate);
    engine->Frame(1.0f / 60);
    for (auto _ : state) engine->Frame(1.0f / 60);
    // Items are objects times frames, so the reported rate is per object and can be compared
    // across the three counts.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatables)->Arg(100)->Arg(1000)->Arg(5000);

void BM_EventRaise(benchmark::State& state) {
    Platform::Event<int> e;
    int total = 0;
    for (int i = 0; i < state.range(0); ++i) e.Subscribe([&](int v) { total += v; });
    for (auto _ : state) e.Raise(1);
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(16);

// Building a screen template copy and destroying it.
void BM_InstantiateTemplate(benchmark::State& state) {
    auto engine = MakeEngine();
    auto tpl = Platform::Assets::LoadTemplate("Screens/LoadingScreen");
    for (auto _ : state) {
        Platform::GameObject* o = Platform::Instantiate(*tpl);
        // Destroying the copy inside the loop keeps copies from piling up in the scene.
        Platform::DestroyImmediate(o);
    }
}
BENCHMARK(BM_InstantiateTemplate);

} // namespace
