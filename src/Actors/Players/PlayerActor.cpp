/*
 * Relays one champion's death, revival, damage and destruction to the global event bus, adding the
 * player's own sound, haptics and stick switching. Awake marks the champion as the player's, Start
 * subscribes, and OnDestroy undoes the subscriptions.
 */
#include "Actors/Players/PlayerActor.h"

#include "Actors/ChampionActor.h"
#include "Actors/Players/JoystickController.h"
#include "EventBus.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/Haptics.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::Actors::Players {

PLATFORM_REGISTER_COMPONENT(PlayerActor);

void PlayerActor::Serialize(Platform::FieldReader& r) {
    r("champion", champion);
    r.Optional("deathSound", deathSound);
}

ChampionActor* PlayerActor::Champion() const {
    Actor* actor = champion.Get();
    return actor ? actor->AsChampion() : nullptr;
}

void PlayerActor::Awake() {
    current = this;
    if (auto* c = Champion()) c->SetIsPlayerActor(true);
}

void PlayerActor::Start() {
    ChampionActor* c = Champion();
    if (!c) return;
    c->Death.Subscribe(this, &PlayerActor::OnChampionDeath);
    c->Revived.Subscribe(this, &PlayerActor::OnChampionRevived);
    c->Damaged.Subscribe(this, &PlayerActor::OnChampionDamaged);
    c->Destroyed.Subscribe(this, &PlayerActor::OnChampionDestroyed);
    // Stays false when Start found no champion or never ran, so OnDestroy does not undo
    // subscriptions that were not made.
    subscribed = true;
}

void PlayerActor::OnDestroy() {
    ChampionActor* c = Champion();
    // The champion may be destroyed before this component; then there is nothing left to
    // unsubscribe from.
    if (!subscribed || !c) return;
    c->Death.Unsubscribe(this, &PlayerActor::OnChampionDeath);
    c->Revived.Unsubscribe(this, &PlayerActor::OnChampionRevived);
    c->Damaged.Unsubscribe(this, &PlayerActor::OnChampionDamaged);
    c->Destroyed.Unsubscribe(this, &PlayerActor::OnChampionDestroyed);
}

void PlayerActor::OnChampionDeath(int killerTeam) {
    (void)killerTeam;
    deathSound.Play();
    if (auto* general = Global::GeneralParameters()) Platform::Haptics::Play(general->playerDestroyHapticPreset);
    // Switched off before the global event goes out, so listeners to the death already see a dead
    // stick. OnChampionRevived switches it back on, also ahead of its event.
    if (auto* stick = JoystickController::Current()) stick->SetEnabled(false);
    EventBus::PlayerDeath.Raise();
}

void PlayerActor::OnChampionDamaged() { EventBus::PlayerDamageReceived.Raise(); }

void PlayerActor::OnChampionRevived() {
    if (auto* stick = JoystickController::Current()) stick->SetEnabled(true);
    EventBus::PlayerRevived.Raise();
}

void PlayerActor::OnChampionDestroyed(int killerTeam) {
    (void)killerTeam;
    EventBus::PlayerDestroyed.Raise();
}

} // namespace Vorad::Actors::Players
