// Cost of the animator step: units built like the game's (a body pivot with head
// and arms) playing the shipped melee controller, walking or striking, with a
// receiver hearing the strike events; measured as one step of the whole set.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Platform/Animation/Animator.h"
#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"

namespace {

class StrikeCounter : public Platform::Component, public Platform::IAnimationEventReceiver {
public:
    int strikes = 0;
    void OnAnimationEvent(const std::string& name) override { strikes += name == "Attack"; }
};

void BM_AnimatorStepMeleeUnits(benchmark::State& state) {
    Platform::EngineOptions o;
    o.headless = true;
    o.assetsRoot = VORAD_SOURCE_ASSETS;
    Platform::Engine engine(o);
    engine.Scenes().CreateScene("Bench");
    const int moving = Platform::Animator::StringToHash("MovementSpeed");
    const int inAttack = Platform::Animator::StringToHash("InAttack");
    const int attackSpeed = Platform::Animator::StringToHash("AttackSpeed");
    for (int i = 0; i < state.range(0); ++i) {
        auto* unit = Platform::GameObject::Create("Unit");
        auto* body = Platform::GameObject::Create("Body", unit->transform());
        for (const char* part : {"Head", "ArmR", "ArmL"}) Platform::GameObject::Create(part, body->transform());
        auto* a = unit->AddComponent<Platform::Animator>();
        a->SetController("Animators/MeleeUnit");
        unit->AddComponent<StrikeCounter>();
        a->SetFloat(moving, i % 2 ? 2.0f : 0.0f);
        a->SetBool(inAttack, i % 2 == 0);
        a->SetFloat(attackSpeed, 1.0f + 0.01f * static_cast<float>(i % 50));
    }
    engine.Frame(1.0f / 60); // Start, and the first step
    for (auto _ : state) Platform::Animator::UpdateAll(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorStepMeleeUnits)->Arg(300);

} // namespace
