/*
 * Declares the shared base of the battlers: it holds the joining state, the champion link and the
 * place in the formation that the melee and ranged kinds build on. Trigger callbacks arrive
 * through ITriggerListener, and the private joining methods work on isJoining, joiningTeamID and
 * joiningActors. Other code follows the outcome through the two events or the read-only getters.
 * Membership of a side is changed through the virtual SetTeam, whether the call comes from
 * ChangeTeam or from a boss's reward.
 */
#pragma once

#include <vector>

#include "Actors/Actor.h"
#include "Platform/Physics/ITriggerListener.h"

namespace Platform {
class NavMeshObstacle;
class ParticleSystem;
} // namespace Platform

namespace Vorad {
namespace AI {
class BattlerAIInputController;
}
namespace UI {
class BattlerJoiningIndicator;
}
} // namespace Vorad

namespace Vorad::Actors {

// A soldier: stands grey and still until a champion's joining zone claims it,
// then fights for that champion's team in its formation.
class BattlerActor : public Actor, public Platform::ITriggerListener {
public:
    static constexpr float DelayBeforeDeath = 2.5f;

    BattlerActor();
    ~BattlerActor() override;

    // Several champions may be after the same battler, so these are multicast.
    Platform::Event<> OnJoiningEnded;
    // Subscribers need to handle both events, since a joining that began can end either way.
    Platform::Event<> OnJoiningFailed;

    glm::vec3 OffsetChampionPosition() const { return offset; }
    ChampionActor* Champion() const { return GetChampion(); }
    BattlerActor* AsBattler() override { return this; }
    // Can be null, as for a battler that no champion has claimed; BattlerMeleeActor tests for that
    // before it lets itself be provoked.
    ChampionActor* GetChampion() const;
    void SetPointOffset(const glm::vec3& value) { offset = value; }
    void ChangeTeam(int newTeamID) { SetTeam(newTeamID); }
    bool IsJoining() const { return isJoining; }
    int JoiningTeamID() const { return joiningTeamID; }
    UI::BattlerJoiningIndicator* JoiningIndicator() const;

    // BossActor::GiveRewardBattler calls this directly on a battler it has just created, so a team
    // can arrive without any joining before it.
    void SetTeam(int teamID) override;
    void OnTriggerEnter(Platform::Collider* other) override;
    void OnTriggerExit(Platform::Collider* other) override;
    void Serialize(Platform::FieldReader& r) override;

    // Template fields.
    float joiningIndicatorOffset = 0;
    std::shared_ptr<const Platform::Material> grayMaterial;
    Platform::Ref<Platform::ParticleSystem> getTeamFX;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void CommonUpdateObject(float deltaTime) override;
    void OnDamage(float damage, int teamIDSource) override;
    bool OnDeath(int teamIDSource) override;
    Platform::AssetPath DamageFloatingTextPrefab() const override;
    Platform::AssetPath GetHPBar() const override;
    float CalculateInitialDamage() override;
    float CalculateInitialMaxHealth() override;
    float CalculateInitialAttackSpeed() override;
    float CalculateInitialArmor() override;

    // Callers must allow for null: BattlerMeleeActor::OnBattleModeLeft falls back to the plain
    // input controller then.
    AI::BattlerAIInputController* BattlerInputController() const;
    void SetCollisionEnabled(bool value) { isCollisionEnabled = value; }

    bool isCollisionEnabled = true;
    glm::vec3 offset{0.0f};
    Platform::Ref<UI::BattlerJoiningIndicator> battlerJoiningIndicator;
    int joiningTeamID = 0;
    // These are Refs, which turn empty when their actor is destroyed, so test each entry before
    // using it.
    std::vector<Platform::Ref<Actor>> joiningActors;
    bool isJoining = false;
    Platform::Ref<Platform::NavMeshObstacle> navMeshObstacle;

private:
    void StartJoining(ChampionActor* champion);
    void CheckJoining();
    void StopJoining();
    void OnFillComplete();
    void PlaceJoiningIndicator();
    void DestroyJoiningIndicator();
    bool IsOnPlayerTeam() const;
    Platform::Routine StartDestroying(int teamIDSource);
};

} // namespace Vorad::Actors
