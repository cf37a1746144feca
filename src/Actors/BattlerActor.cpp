/*
 * Takes a battler from neutral figure to team member to death. With team 0 it stands frozen until
 * a champion's attach zone touches it; the first champion there claims it, and an indicator fills
 * while the claim lasts. OnFillComplete then calls SetTeam, which wakes the battler and adds it to
 * the champion's teammates. joiningActors keeps the champions in reach in arrival order,
 * joiningTeamID the claiming team, and isJoining whether a claim is running. Initial statistics
 * and the health bar depend on whether the battler's champion is the player's.
 */
#include "Actors/BattlerActor.h"

#include <algorithm>

#include "AI/BattlerAIInputController.h"
#include "Actors/ActorConfig.h"
#include "Actors/ChampionActor.h"
#include "ChampionAttachZoneMarker.h"
#include "Constants.h"
#include "EventBus.h"
#include "GameParameters.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/Animation/Animator.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMeshObstacle.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Rendering/Material.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "SpecsHelper.h"
#include "UI/BattlerJoiningIndicator.h"
#include "UI/OverlayPosition.h"
#include "UI/UIController.h"

namespace Vorad::Actors {

BattlerActor::BattlerActor() = default;
BattlerActor::~BattlerActor() = default;

void BattlerActor::Serialize(Platform::FieldReader& r) {
    Actor::Serialize(r);
    r.Optional("joiningIndicatorOffset", joiningIndicatorOffset)
        .Optional("grayMaterial", grayMaterial)
        .Optional("getTeamFX", getTeamFX);
}

// Team 0 is neutral and has no champion, so callers must expect null.
ChampionActor* BattlerActor::GetChampion() const { return teamID > 0 ? Actor::GetChampion(teamID) : nullptr; }

// Null when the unit is steered by another kind of input controller.
AI::BattlerAIInputController* BattlerActor::BattlerInputController() const {
    return dynamic_cast<AI::BattlerAIInputController*>(inputController.Get());
}

UI::BattlerJoiningIndicator* BattlerActor::JoiningIndicator() const { return battlerJoiningIndicator.Get(); }

bool BattlerActor::IsOnPlayerTeam() const {
    ChampionActor* champion = GetChampion();
    return champion && champion->IsPlayerActor();
}

// ---- Lifecycle ----

void BattlerActor::Awake() {
    Actor::Awake();
    // Removal is timed here instead: OnDeath starts StartDestroying, which calls Destroy after a
    // delay.
    DontDestoryOnDeath();
    auto* obstacle = GetComponent<Platform::NavMeshObstacle>();
    if (!obstacle) {
        obstacle = gameObject()->AddComponent<Platform::NavMeshObstacle>();
        if (obstacle) {
            obstacle->shape = Platform::NavMeshObstacleShape::Cylinder;
            // Keeps the cylinder from vanishing for an actor without width: a Radius() of 0 gives
            // 0.1. An obstacle already on the object keeps its own shape and size.
            obstacle->radius = std::max(Radius(), 0.1f);
            obstacle->carve = true;
        }
    }
    navMeshObstacle = obstacle;
    // Off until the team is known: Start turns it on for a neutral battler, and SetTeam turns it
    // off again.
    if (obstacle) obstacle->SetEnabled(false);
}

void BattlerActor::Start() {
    Actor::Start();
    // A battler given its team before Start skips the freeze.
    if (teamID != 0) return;
    // A frozen grey figure that others walk round.
    SetMaterial(grayMaterial);
    if (auto* obstacle = navMeshObstacle.Get()) obstacle->SetEnabled(true);
    // SetTeam undoes this and the animator's stop below; both must be switched back on there or a
    // joined battler would stay frozen.
    SetEnabled(false);
    if (auto* animator = animationController.Get()) animator->SetEnabled(false);
}

void BattlerActor::OnDisable() {
    Actor::OnDisable();
    DestroyJoiningIndicator();
}

void BattlerActor::CommonUpdateObject(float deltaTime) {
    Actor::CommonUpdateObject(deltaTime);
    if (!isJoining) return;
    // Champions that died or went away may send no trigger exit, so they are dropped here before
    // CheckJoining looks at the front of the list.
    std::erase_if(joiningActors, [](const Platform::Ref<Actor>& a) { return !a || a->IsGone() || a->IsDead(); });
    CheckJoining();
    PlaceJoiningIndicator();
}

// ---- Joining ----

void BattlerActor::OnTriggerEnter(Platform::Collider* other) {
    if (!isCollisionEnabled || !other) return;
    auto* marker = other->gameObject()->GetComponent<ChampionAttachZoneMarker>();
    ChampionActor* champion = marker ? marker->ChampionActor() : nullptr;
    // A claim needs a living champion with a real team and a battler that is still neutral.
    if (!champion || champion->IsDead() || teamID != 0 || champion->TeamID() <= 0) return;
    // An empty list means nobody holds a claim, so this champion starts one; later arrivals just
    // queue behind it.
    if (joiningActors.empty()) StartJoining(champion);
    // Listed once even if the zone enters again, since OnTriggerExit erases a single entry.
    if (std::find(joiningActors.begin(), joiningActors.end(), champion) == joiningActors.end())
        joiningActors.emplace_back(champion);
}

void BattlerActor::OnTriggerExit(Platform::Collider* other) {
    if (!other) return;
    auto* marker = other->gameObject()->GetComponent<ChampionAttachZoneMarker>();
    ChampionActor* champion = marker ? marker->ChampionActor() : nullptr;
    if (!champion) return;
    auto it = std::find(joiningActors.begin(), joiningActors.end(), champion);
    // Joining empties the list, so a champion walking away from its new teammate ends here.
    if (it == joiningActors.end()) return;
    joiningActors.erase(it);
    CheckJoining();
}

void BattlerActor::StartJoining(ChampionActor* champion) {
    joiningTeamID = champion->TeamID();
    // An earlier failed claim may have left its hidden indicator behind.
    DestroyJoiningIndicator();
    const auto* general = Global::GeneralParameters();
    auto* ui = Global::UIController();
    ChampionActor* claimant = Actor::GetChampion(joiningTeamID);
    const bool player = claimant && claimant->IsPlayerActor();
    // The claim is recorded and announced below even when no indicator can be made.
    if (general && ui && ui->BattlerJoiningIndicatorsContainer()) {
        const Platform::AssetPath& prefab =
            player ? general->playerBattlerJoiningIndicatorPrefab : general->enemyBattlerJoiningIndicatorPrefab;
        if (!prefab.Empty()) {
            Platform::GameObject* object = Platform::Instantiate(prefab.path, ui->BattlerJoiningIndicatorsContainer());
            battlerJoiningIndicator = object ? object->GetComponent<UI::BattlerJoiningIndicator>() : nullptr;
        }
    }
    if (auto* indicator = battlerJoiningIndicator.Get()) {
        indicator->OnFillComplete.Subscribe(this, &BattlerActor::OnFillComplete);
        // Placed before filling starts, so the indicator does not wait for the next update to
        // reach its spot above the battler.
        PlaceJoiningIndicator();
        indicator->StartJoining();
    }
    isJoining = true;
    EventBus::BattlerStartingJoined.Raise(this, joiningTeamID);
}

void BattlerActor::CheckJoining() {
    // The first claimant keeps the claim while it stays; when it goes, the next
    // one in arrival order starts over from an empty ring.
    if (!joiningActors.empty() && joiningActors.front()->TeamID() == joiningTeamID) {
        // The cast holds because OnTriggerEnter puts nothing but champions in the list.
        if (!isJoining) StartJoining(static_cast<ChampionActor*>(joiningActors.front().Get()));
        return;
    }
    // The claim's team is no longer at the front. With teams 1 and 2 waiting and 1 leaving, the
    // front is 2 while joiningTeamID is still 1: OnJoiningFailed is raised, then team 2 starts its
    // own claim.
    StopJoining();
    if (!joiningActors.empty()) StartJoining(static_cast<ChampionActor*>(joiningActors.front().Get()));
}

void BattlerActor::StopJoining() {
    if (!isJoining) return;
    if (auto* indicator = battlerJoiningIndicator.Get()) {
        indicator->StopFilling();
        // Hidden, not destroyed; the object goes with the next StartJoining, or when the battler
        // is disabled or dies.
        indicator->gameObject()->SetActive(false);
        indicator->OnFillComplete.Unsubscribe(this, &BattlerActor::OnFillComplete);
    }
    // Cleared before the event, so listeners find the claim already over.
    isJoining = false;
    OnJoiningFailed.Raise();
}

void BattlerActor::OnFillComplete() {
    // Ignores a completion that arrives after the claim ended or a team was given.
    if (!isJoining || teamID != 0) return;
    SetTeam(joiningTeamID);
    DestroyJoiningIndicator();
    joiningActors.clear();
    isJoining = false;
    OnJoiningEnded.Raise();
}

void BattlerActor::PlaceJoiningIndicator() {
    auto* indicator = battlerJoiningIndicator.Get();
    if (!indicator) return;
    UI::OverlayPosition::PlaceAbove(indicator->transform(), transform()->Position(), joiningIndicatorOffset);
}

void BattlerActor::DestroyJoiningIndicator() {
    if (auto* indicator = battlerJoiningIndicator.Get()) {
        // Unsubscribed first, so an indicator on its way out can no longer complete a join.
        indicator->OnFillComplete.Unsubscribe(this, &BattlerActor::OnFillComplete);
        Platform::Destroy(indicator->gameObject());
    }
    battlerJoiningIndicator = nullptr;
}

// ---- Team ----

void BattlerActor::SetTeam(int value) {
    // The base goes first, so that GetChampion below finds the champion of the new team.
    Actor::SetTeam(value);
    if (auto* fx = getTeamFX.Get()) fx->Play();
    if (auto* parameters = Global::GameParameters()) SetMaterial(parameters->TeamMaterial(value));
    if (auto* animator = animationController.Get()) animator->SetEnabled(true);
    if (auto* obstacle = navMeshObstacle.Get()) obstacle->SetEnabled(false);
    SetEnabled(true);
    // A team given from outside ends a claim that was still filling.
    if (isJoining) {
        // Also reached from OnFillComplete, where isJoining is still set. No joining event is
        // raised here; OnFillComplete raises OnJoiningEnded itself.
        DestroyJoiningIndicator();
        joiningActors.clear();
        isJoining = false;
    }
    // AddTeammate runs champion code that may end this battler's life; the reference tells whether
    // members can still be touched afterwards.
    Platform::Ref<BattlerActor> self(this);
    if (ChampionActor* champion = GetChampion()) champion->AddTeammate(this);
    if (!self) return;
    if (auto* ai = BattlerInputController()) ai->OnJoined();
}

// ---- Statistics ----

float BattlerActor::CalculateInitialDamage() {
    // Without a config damage is 0, while health, attack speed and armor fall back to 1. The team
    // is looked up at the time of the call, so a neutral battler gets the plain config value and
    // the same battler in the player's team gets the SpecsHelper one.
    if (!config) return 0;
    return IsOnPlayerTeam() ? SpecsHelper::CalculateSpecs(config->ID(), ESpecType::Damage, EActorType::Battler)
                            : config->Damage();
}

float BattlerActor::CalculateInitialMaxHealth() {
    if (!config) return 1;
    return IsOnPlayerTeam() ? SpecsHelper::CalculateSpecs(config->ID(), ESpecType::MaxHealth, EActorType::Battler)
                            : config->Health();
}

float BattlerActor::CalculateInitialAttackSpeed() {
    if (!config) return 1;
    return IsOnPlayerTeam() ? SpecsHelper::CalculateSpecs(config->ID(), ESpecType::AttackSpeed, EActorType::Battler)
                            : config->AttackSpeed();
}

float BattlerActor::CalculateInitialArmor() {
    if (!config) return 1;
    return IsOnPlayerTeam() ? SpecsHelper::CalculateSpecs(config->ID(), ESpecType::Armor, EActorType::Battler)
                            : config->Armor();
}

Platform::AssetPath BattlerActor::GetHPBar() const {
    const auto* general = Global::GeneralParameters();
    if (!general) return {};
    // A neutral battler has no champion and so gets the enemy bar.
    return IsOnPlayerTeam() ? general->playerBattlerHealthBarPrefab : general->enemyBattlerHealthBarPrefab;
}

Platform::AssetPath BattlerActor::DamageFloatingTextPrefab() const {
    const auto* general = Global::GeneralParameters();
    return general ? general->enemyDamageFloatingTextPrefab : Platform::AssetPath{};
}

// ---- Combat ----

void BattlerActor::OnDamage(float damage, int teamIDSource) {
    (void)damage;
    (void)teamIDSource;
    // A champion turns to fight when its army is hit.
    if (ChampionActor* champion = GetChampion()) champion->GoToAttack();
}

bool BattlerActor::OnDeath(int teamIDSource) {
    // Done at once, not after the delay, so the champion stops counting a dying battler among its
    // teammates.
    if (ChampionActor* champion = GetChampion()) champion->RemoveTeammate(this);
    DestroyJoiningIndicator();
    SetAnimTrigger(DeathHash());
    StartRoutine(StartDestroying(teamIDSource));
    return true;
}

Platform::Routine BattlerActor::StartDestroying(int teamIDSource) {
    // Leaves the death animation time to play before the object goes; the killer's team is carried
    // across the wait.
    co_await Platform::WaitForSeconds{DelayBeforeDeath};
    Destroy(teamIDSource);
}

} // namespace Vorad::Actors
