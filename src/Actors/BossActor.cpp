/*
 * Gives bosses their team, their statistics and their death reward. The statistics come straight
 * from the configuration, with fixed fallbacks when there is none. On death the killer's team id
 * travels from OnDeath to GiveRewardBattler, which creates the battler where the boss stands and
 * hands it to that team. A reward that cannot be made is logged and skipped, and the death goes
 * on.
 */
#include "Actors/BossActor.h"

#include "Actors/BattlerActor.h"
#include "Actors/BossActorConfig.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "UI/HealthBar.h"

namespace Vorad::Actors {

void BossActor::Start() {
    Actor::Start();
    SetTeam(-1);
}

// The cast gives null both for no configuration and for one that is not a boss's, so callers need
// a single test.
const BossActorConfig* BossActor::BossConfig() const { return dynamic_cast<const BossActorConfig*>(config); }

// Bosses are never upgraded: the configuration's values as they are.
float BossActor::CalculateInitialDamage() { return config ? config->Damage() : 0.0f; }
float BossActor::CalculateInitialAttackSpeed() { return config ? config->AttackSpeed() : 0.0f; }
float BossActor::CalculateInitialMaxHealth() { return config ? config->Health() : 0.0f; }
// The fallback is 1 here, unlike the 0 of the other statistics.
float BossActor::CalculateInitialArmor() { return config ? config->Armor() : 1.0f; }

Platform::AssetPath BossActor::GetHPBar() const {
    const auto* general = Global::GeneralParameters();
    return general ? general->bossHealthBarPrefab : Platform::AssetPath{};
}

Platform::AssetPath BossActor::DamageFloatingTextPrefab() const {
    const auto* general = Global::GeneralParameters();
    return general ? general->enemyDamageFloatingTextPrefab : Platform::AssetPath{};
}

void BossActor::DamageChanged() {
    // The cast drops the fraction: a damage of 12.9 is shown as 12.
    if (auto* bar = HealthBarInstance()) bar->SetDamage(static_cast<int>(Damage()));
}

bool BossActor::OnDeath(int teamIDSource) {
    // The fog (team 0) kills bosses too; nobody earns a battler then.
    if (teamIDSource != 0) GiveRewardBattler(teamIDSource);
    return true;
}

void BossActor::GiveRewardBattler(int teamIDSource) {
    const BossActorConfig* boss = BossConfig();
    if (!boss) {
        Platform::Log::Error("Boss ", gameObject()->Name(), " has no boss configuration: no reward battler");
        return;
    }
    if (boss->BattlerPrefab().Empty()) {
        Platform::Log::Error("Boss configuration '", boss->name, "' names no battlerPrefab: no reward battler");
        return;
    }
    Platform::Transform* t = transform();
    Platform::GameObject* object = Platform::Instantiate(boss->BattlerPrefab().path, t->Position(), t->Rotation());
    auto* battler = object ? object->GetComponent<BattlerActor>() : nullptr;
    if (!battler) {
        // The prefab was instantiated before its component could be checked, so the useless object
        // has to be removed or it would stay in the scene.
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("'", boss->BattlerPrefab().path, "' has no battler: no reward battler");
        return;
    }
    battler->SetTeam(teamIDSource);
}

} // namespace Vorad::Actors
