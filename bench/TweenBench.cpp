// Costs of the tween update: running tweens on transforms and plain values, and
// sequences, each measured as one update of the whole set.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"

namespace {

std::unique_ptr<Platform::Engine> MakeEngine() {
    Platform::EngineOptions o;
    o.headless = true;
    o.assetsRoot = VORAD_SOURCE_ASSETS;
    auto e = std::make_unique<Platform::Engine>(o);
    e->Scenes().CreateScene("Bench");
    return e;
}

constexpr float kStep = 1.0f / 60;

// n transforms, each moving back and forth forever, as idle interface pulses do.
void BM_TweenUpdateMoves(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < state.range(0); ++i) {
        Platform::Transform* t = Platform::GameObject::Create("Item")->transform();
        Platform::Tweens::MoveLocal(t, {1, 2, 3}, 0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, Platform::LoopType::Yoyo)
            .SetEase(Platform::Ease::InOutSine);
    }
    Platform::TweenManager::Update(kStep, kStep);
    for (auto _ : state) Platform::TweenManager::Update(kStep, kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdateMoves)->Arg(1000);

// n value tweens with an update callback each, like counters and fills.
void BM_TweenUpdateValues(benchmark::State& state) {
    auto engine = MakeEngine();
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    int updates = 0;
    for (auto& v : values)
        Platform::Tweens::Value(nullptr, 0.0f, 1.0f, 2.0f, [&v](float x) { v = x; })
            .SetLoops(-1, Platform::LoopType::Restart)
            .OnUpdate([&updates] { ++updates; });
    Platform::TweenManager::Update(kStep, kStep);
    for (auto _ : state) Platform::TweenManager::Update(kStep, kStep);
    benchmark::DoNotOptimize(updates);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdateValues)->Arg(1000);

// n / 4 looping sequences of four scale steps with a callback.
void BM_TweenUpdateSequences(benchmark::State& state) {
    auto engine = MakeEngine();
    int calls = 0;
    for (int i = 0; i < state.range(0) / 4; ++i) {
        Platform::Transform* t = Platform::GameObject::Create("Item")->transform();
        auto s = Platform::Tweens::Sequence();
        for (int k = 0; k < 4; ++k) s.Append(Platform::Tweens::Scale(t, 1.0f + 0.1f * static_cast<float>(k), 0.25f));
        s.AppendCallback([&calls] { ++calls; }).SetLoops(-1, Platform::LoopType::Yoyo);
    }
    Platform::TweenManager::Update(kStep, kStep);
    for (auto _ : state) Platform::TweenManager::Update(kStep, kStep);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdateSequences)->Arg(1000);

// Making n short tweens and running them out: the pool makes the records free.
void BM_TweenChurn(benchmark::State& state) {
    auto engine = MakeEngine();
    float sink = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            Platform::Tweens::Value(nullptr, 0.0f, 1.0f, 0.01f, [&sink](float x) { sink += x; });
        Platform::TweenManager::Update(kStep, kStep);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenChurn)->Arg(1000);

} // namespace
