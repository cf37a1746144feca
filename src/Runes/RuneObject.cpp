/*
 * Turns a champion's touch into running runes: the parameters make one rune per receiver, Init
 * starts it, and Collected is told of the champion's own before the pickup is destroyed. The
 * config must be set before the first touch. A separate check builds each rune template once to
 * see that it carries this component.
 */
#include "Runes/RuneObject.h"

#include <vector>

#include "Actors/ChampionActor.h"
#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Log.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Scene.h"
#include "Platform/Template.h"
#include "Platform/TemplateBuilder.h"
#include "Platform/TypeRegistry.h"
#include "Runes/Rune.h"
#include "Runes/RuneConfig.h"

namespace Vorad::Runes {

PLATFORM_REGISTER_COMPONENT(RuneObject);

namespace {
// A rune template must build and carry a pickup at its root.
void CheckRuneTemplate(const std::string& name) {
    (void)Platform::Assets::LoadTemplate(name);
    // The trial object gets a scene of its own, apart from any scene in play.
    Platform::Scene trial("(validation)");
    Platform::GameObject* object =
        Platform::TemplateBuilder::BuildTemplate(*Platform::Assets::Json(name), name, nullptr, &trial);
    // Noted before the discard, so the object is already gone when the error is thrown.
    const bool hasPickup = object->GetComponent<RuneObject>() != nullptr;
    Platform::Lifecycle::Discard(object);
    if (!hasPickup) throw Platform::AssetError(Platform::Assets::Label(name), "", "the root has no rune object");
}
} // namespace

PLATFORM_ASSET_CHECK("Runes/", &CheckRuneTemplate);

void RuneObject::Serialize(Platform::FieldReader& r) { r.Optional("collectSound", collectSound); }

void RuneObject::OnTriggerEnter(Platform::Collider* other) {
    if (collected || !other) return;
    auto* champion = other->gameObject()->GetComponent<Actors::ChampionActor>();
    // collected is still false here, so the rune stays for the next champion.
    if (!champion || champion->IsDead() || champion->IsGone()) return;
    const RuneParameters* parameters = runeConfig ? runeConfig->GetRuneParameters() : nullptr;
    if (!parameters) {
        Platform::Log::Error("rune '", gameObject()->Name(), "' was spawned without a rune kind");
        return;
    }
    collected = true;

    // The champion comes last, so its team's effects are all running when the
    // collector's own is handed on.
    std::vector<Actors::Actor*> receivers = champion->GetAllies();
    receivers.push_back(champion);
    Platform::Ref<Actors::ChampionActor> collector(champion);
    // Starting one effect can run code that removes a later receiver, so each is looked up again
    // just before its turn.
    std::vector<Platform::Ref<Actors::Actor>> refs(receivers.begin(), receivers.end());
    std::shared_ptr<Rune> championRune;
    for (const auto& ref : refs) {
        Actors::Actor* receiver = ref.Get();
        if (!receiver) continue;
        // One rune per receiver, since a rune stores its actor and its own stopped state.
        std::shared_ptr<Rune> rune = parameters->GetRune();
        if (!rune) continue;
        rune->Init(receiver);
        // championRune stays null if the champion is gone by its turn or no rune was made, so
        // Collected must accept null.
        if (receiver == collector.Get()) championRune = rune;
    }

    if (collector && collector->IsPlayerActor()) collectSound.Play();
    // The config share and the callback are copied, so both last through the call even if the
    // handler replaces them on this object.
    std::shared_ptr<const RuneConfig> config = runeConfig;
    if (auto callback = Collected) callback(championRune, config.get());
    Platform::Destroy(gameObject());
}

} // namespace Vorad::Runes
