/*
 * Supplies the battler's answers to the questions MeleeAttackActor asks: whether it may be
 * provoked, what it is leashed to and how far it strikes. Without a champion it has no leash
 * anchor and cannot be provoked.
 */
#include "Actors/BattlerMeleeActor.h"

#include "AI/BattlerAIInputController.h"
#include "Actors/ActorConfig.h"
#include "Actors/BattleMeleeActorParameters.h"
#include "Actors/ChampionActor.h"
#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(BattlerMeleeActor);

void BattlerMeleeActor::Serialize(Platform::FieldReader& r) {
    MeleeAttackActor::Serialize(r);
    r.Optional("meleeAttackType", meleeAttackType);
}

bool BattlerMeleeActor::CanBeProvoked() const { return GetChampion() != nullptr; }

// The leash is held by the champion: a battler does not chase far from it.
const Actor* BattlerMeleeActor::LeashAnchor() const { return GetChampion(); }

float BattlerMeleeActor::DamageRange() const {
    // A missing configuration or parameters of another type both end as null, which gives a range
    // of 0.
    auto* parameters = config ? dynamic_cast<BattleMeleeActorParameters*>(config->AdditionalParameters()) : nullptr;
    return parameters ? parameters->DamageRange() : 0.0f;
}

void BattlerMeleeActor::OnBattleModeLeft() {
    // The AI controller gets its own notice; just a controller of another kind has its attack flag
    // cleared directly.
    if (auto* ai = BattlerInputController())
        ai->OnAttackEnded();
    else if (auto* controller = InputController())
        controller->isAttackMode = false;
}

} // namespace Vorad::Actors
