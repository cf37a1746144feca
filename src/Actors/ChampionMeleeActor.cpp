/*
 * Supplies the two hooks MeleeAttackActor needs from a melee hero: its strike distance and its way
 * out of a fight.
 */
#include "Actors/ChampionMeleeActor.h"

#include "Actors/ActorConfig.h"
#include "Actors/ActorInputController.h"
#include "Actors/ChampionMeleeActorParameters.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Actors {

PLATFORM_REGISTER_COMPONENT(ChampionMeleeActor);

float ChampionMeleeActor::DamageRange() const {
    auto* parameters = config ? dynamic_cast<ChampionMeleeActorParameters*>(config->AdditionalParameters()) : nullptr;
    // Without a matching record the reach is just the two bodies' radii.
    return parameters ? parameters->DamageRange() : 0.0f;
}

void ChampionMeleeActor::OnBattleModeLeft() {
    auto* controller = InputController();
    if (!controller) return;
    // Its own position as destination halts the chase.
    controller->SetDestination(transform()->Position());
    controller->isAttackMode = false;
}

} // namespace Vorad::Actors
