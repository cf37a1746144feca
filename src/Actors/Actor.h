#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Actors/ActorConfigRef.h"
#include "Actors/EAttackRangeType.h"
#include "IUpdatable.h"
#include "Platform/AssetPath.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Routine.h"
#include "SoundID.h"
#include "VFX.h"

namespace Platform {
class Animator;
class Material;
class NavMeshAgent;
class TrailRenderer;
class Transform;
} // namespace Platform

namespace Vorad {
class AnimationEventsInterceptor;
namespace Bullets {
class Bullet;
}
namespace Buffs {
class Buff;
}
namespace UI {
class HealthBar;
}
} // namespace Vorad

namespace Vorad::Actors {

class ActorConfig;
class ActorInputController;
class BattlerActor;
class ChampionActor;

// The base of every fighting unit: team, health and armor, damage and death,
// revival, the attack-timing cycle, target queries, facing and the buff list.
// Kinds supply their statistics and decide when to attack.
class Actor : public Platform::Component, public IUpdatable {
public:
    static constexpr const char* AttackEventName = "Attack";
    static constexpr const char* FinishAttackEventName = "FinishAttack";
    static constexpr float WallDetectionYOffset = 0.5f;
    static constexpr float AppearanceDuration = 0.5f;
    static constexpr float NavMeshAgentRotationSpeed = 10.0f;

    Actor();
    ~Actor() override;

    // Events; subscribers may add or remove buffs or kill the actor meanwhile.
    Platform::Event<> Shot;
    Platform::Event<> OnDamageMultiplierChanged;
    Platform::Event<Bullets::Bullet*> BulletCreated;
    Platform::Event<Buffs::Buff*> BuffAdded;
    Platform::Event<> HealthChanged;
    Platform::Event<> Damaged;
    Platform::Event<int> Death;
    Platform::Event<int> Destroyed;
    Platform::Event<> Revived;

    void Serialize(Platform::FieldReader& r) override;
    void UpdateObject(UpdateLayer layer, float deltaTime) final;

    // Statistics.
    float Damage() const { return initialDamage * damageMultiplier; }
    float DamageMultiplier() const { return damageMultiplier; }
    float AttackRange() const;
    bool IsHide() const { return isHide; }
    float CurrentMovementSpeed() const;
    const ActorConfig* Config() const { return config; }
    Actor* EnemyTarget() const;
    Platform::NavMeshAgent* NavMeshAgent() const;
    bool IsEnabled() const { return isEnabled; }
    int TeamID() const { return teamID; }
    virtual float Radius() const;
    virtual ActorInputController* InputController() const;
    float ExperienceReward() const;
    float NormalizeHealth() const { return maxHealth > 0 ? currentHealth / maxHealth : 0.0f; }
    bool IsDead() const { return isDead; }
    float MaxHealth() const { return maxHealth; }
    float CurrentHealth() const { return currentHealth; }
    float InitialMaxHealth() const { return initialMaxHealth; }
    float ArmorValue() const { return initialArmor * armorMultiplier; }
    float AttackSpeedValue() const { return AttackSpeed(); }
    float MovementSpeedValue() const { return MovementSpeed(); }
    bool IsInvulnerable() const { return isInvulnerable; }
    bool IsGone() const;
    virtual bool IsBoss() const { return false; }
    // This actor as a champion or a battler, or none; cheaper and safer than a cast.
    virtual ChampionActor* AsChampion() { return nullptr; }
    virtual BattlerActor* AsBattler() { return nullptr; }
    Platform::Transform* BodyPivot() const;
    const std::vector<std::shared_ptr<Buffs::Buff>>& ActiveBuffs() const { return activeBuffs; }

    // Target queries. Distances are straight lines between positions; lists are
    // sorted by distance, equal distances in registry order. The out-parameter
    // forms reuse the caller's storage and allocate nothing once it has grown.
    std::vector<Actor*> GetEnemiesInRange() const;
    std::vector<Actor*> GetEnemiesInRange(float distance) const;
    void GetEnemiesInRange(float distance, std::vector<Actor*>& out) const;
    Actor* GetClosestEnemy() const;
    std::vector<Actor*> GetAllies() const;
    void GetAllies(std::vector<Actor*>& out) const;
    std::vector<Actor*> GetAlliesInRange(float distance) const;
    void GetAlliesInRange(float distance, std::vector<Actor*>& out) const;
    bool IsActorInRange(const Actor* actor, float distance) const;
    // The first champion of the team in the registry, or none.
    static ChampionActor* GetChampion(int teamID);
    // A champion came or went: team answers are looked up afresh.
    static void ChampionsChanged();
    bool IsPlayerTeam() const;
    // The enemy rule: both alive, teams differ and the other is not neutral.
    bool IsEnemy(const Actor* other) const;

    // Multipliers; buffs add and take back coefficients.
    void IncreaseDamageMultiplier(float coefficient);
    void DecreaseDamageMultiplier(float coefficient);
    void IncreaseAttackSpeedMultiplier(float coefficient);
    void DecreaseAttackSpeedMultiplier(float coefficient);
    void IncreaseAttackRangeMultiplier(float coefficient);
    void DecreaseAttackRangeMultiplier(float coefficient);
    void IncreaseMovementSpeedMultiplier(float coefficient);
    void DecreaseMovementSpeedMultiplier(float coefficient);
    void IncreaseDamageAbsorptionMultiplier(float coefficient);
    void DecreaseDamageAbsorptionMultiplier(float coefficient);
    void IncreaseDamageIncreaseMultiplier(float coefficient);
    void DecreaseDamageIncreaseMultiplier(float coefficient);
    void AddMaxHealth(float coefficient);
    void SubtractMaxHealth(float coefficient);
    void IncreaseTransformationAdditional(float additional);
    void DecreaseTransformationAdditional(float additional);

    // Buffs.
    // The actor shares ownership of a buff while it is active; sources that
    // keep one hold their own share and let go on its Ended event.
    void AddBuff(const std::shared_ptr<Buffs::Buff>& buff);
    template <class T>
    T* GetBuff() const {
        for (const auto& b : activeBuffs)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // Health.
    void Heal(float heal);
    void DealDamage(float damage, int teamIDSource, bool isCriticalDamage);
    void SetNormalizeHealth(float value);
    void Die(int teamIDSource);
    void Revive();

    virtual void SetTeam(int teamID);
    virtual void SetEnabled(bool value);
    void SetInvulnerability(bool value) { isInvulnerable = value; }
    void SetPosition(const glm::vec3& point);
    void SetNavMeshAgentAvoidancePriority(int priority);
    void SetMaterial(const std::shared_ptr<const Platform::Material>& material);
    virtual void Show() { isHide = false; }
    virtual void Hide() { isHide = true; }
    virtual void ShowHealthBar();
    UI::HealthBar* HealthBarInstance() const;

    virtual Bullets::Bullet* CreateBullet(const Platform::AssetPath& bulletPrefab, const glm::vec3& position,
                                          const glm::quat& rotation);
    virtual float GetDamage(bool& isCritical);

    // Template fields.
    ActorConfigRef configRef;
    float healthBarOffset = 0;
    SoundID destroySound;
    SoundID deathSound;
    VFX destroyVfx;
    VFX deathVfx;
    VFX enemyDestroyVfx;
    VFX criticalDamageVFX;
    Platform::Ref<Platform::NavMeshAgent> navMeshAgent;
    Platform::Ref<Platform::Animator> animationController;
    Platform::Ref<ActorInputController> inputController;
    Platform::Ref<Platform::Transform> bodyPivot;
    Platform::Ref<AnimationEventsInterceptor> animationEventsInterceptor;
    bool fireOnTrigger = false;
    EAttackRangeType attackRangeType = EAttackRangeType::Melee;
    bool destroyOnDeath = true;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual float CalculateInitialDamage() = 0;
    virtual float CalculateInitialAttackSpeed() = 0;
    virtual float CalculateInitialMaxHealth() = 0;
    virtual float CalculateInitialArmor() = 0;
    virtual void DamageChanged() {}
    virtual void OnShot();
    virtual void CommonUpdateObject(float deltaTime);
    virtual void LateUpdateObject(float deltaTime);
    virtual Platform::AssetPath DamageFloatingTextPrefab() const = 0;
    virtual Platform::AssetPath GetHPBar() const = 0;
    virtual void OnDamage(float damage, int teamIDSource) {
        (void)damage;
        (void)teamIDSource;
    }
    virtual bool OnDeath(int teamIDSource) {
        (void)teamIDSource;
        return true;
    }
    virtual void OnRevive() {}
    virtual void UpdateHealthBarValue();
    virtual void CreateHealthBar();

    bool IsShotAvailable() const { return !isDead && isEnabled && isShotAvailable; }
    float AttackSpeedMultiplier() const { return attackSpeedMultiplier; }
    float AttackSpeed() const { return attackSpeedMultiplier != 0 ? initialAttackSpeed / attackSpeedMultiplier : 0; }
    float MovementSpeed() const;
    Platform::Animator* AnimationController() const;
    AnimationEventsInterceptor* EventsInterceptor() const;

    void GetEnemies(std::vector<Actor*>& out) const;
    Actor* GetClosestEnemyInSight() const;
    bool IsActorInSight(const Actor* actor) const;
    bool IsActorInRange(const Actor* actor) const { return IsActorInRange(actor, AttackRange()); }

    void ResolveShoot();
    void ResetShotCooldown();
    void RestartShot();
    void DontDestoryOnDeath() { destroyOnDeath = false; }
    void Destroy(int teamIDSource);
    void HideHealthBar();
    void RemoveBuff(Buffs::Buff* buff);
    void RemoveAllBuffs();
    void SetEnemyTarget(Actor* target);

    // Animation parameters, identified once from their names.
    void SetAnimFloat(int id, float value) const;
    void SetAnimBool(int id, bool value) const;
    void SetAnimTrigger(int id) const;
    void ResetAnimTrigger(int id) const;
    static int MovementSpeedHash();
    static int ForwardDirectionHash();
    static int SideDirectionHash();
    static int DamageHash();
    static int ReviveHash();
    static int DeathHash();

    const ActorConfig* config = nullptr;
    float damageMultiplier = 1;
    float attackSpeedMultiplier = 1;
    float attackRangeMultiplier = 1;
    float movementSpeedMultiplier = 1;
    float armorMultiplier = 1;
    float initialDamage = 0;
    float initialAttackSpeed = 0;
    float initialMaxHealth = 0;
    float initialArmor = 0;
    float currentHealth = 0;
    float maxHealth = 0;
    bool isShotAvailable = false;
    bool canShot = false;
    bool isAttackInitialized = false;
    bool isHealthInitialized = false;
    // The pending attack cooldown, in seconds of game time.
    float shotCooldownRemaining = 0;
    bool shotCooldownPending = false;
    bool isTargetRotate = true;
    Platform::Ref<Actor> enemyTarget;
    std::vector<std::shared_ptr<Buffs::Buff>> activeBuffs;
    bool isEnabled = true;
    bool isHide = false;
    bool isInvulnerable = false;
    int teamID = 0;
    Platform::Ref<UI::HealthBar> healthBar;
    bool isDead = false;
    std::vector<Platform::Ref<Platform::TrailRenderer>> trailRenderers;

    // Scratch storage of the target queries, kept so queries allocate nothing.
    mutable std::vector<Actor*> queryScratch;

private:
    void InitializeHealth();
    void InitializeAttack();
    void StartShotAvailability(float duration);
    void TickShotCooldown(float deltaTime);
    void OnAttackEventFired();
    void RotateRoot(float deltaTime, const glm::vec3& velocity);
    void PlaceHealthBar();
    void ShowDamageNumber(float damage, bool isCriticalDamage);
    void OnEnemySpawnedByScenarioDeath(Actor* actor, int killerTeam);

    // The facing of the last direction asked for: a direction seen again (the same
    // velocity, a target standing still) gives the same rotation without composing it.
    struct LookCache {
        glm::vec3 key{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        bool valid = false;
        const glm::quat& For(const glm::vec3& direction) {
            if (!valid || std::memcmp(&direction, &key, sizeof key) != 0) Remake(direction);
            return rotation;
        }
        void Remake(const glm::vec3& direction);
    };
    LookCache rootLook, bodyLook;
    // The root's last turn step and what it read: a unit standing still, or
    // walking on as before once it faces its way, asks for the same again.
    struct RootTurn {
        struct Key {
            glm::quat current;
            glm::vec3 velocity;
            float amount;
        } key{};
        glm::quat rotation{1, 0, 0, 0};
        bool valid = false;
    };
    RootTurn rootTurn;
    // What the body's turn read and gave last frame. A settled unit facing a
    // still target (or none) reads the same again and gets the same. The key
    // holds the raw readings; what is composed of them waits for a change.
    struct BodyTurn {
        struct Key {
            glm::quat root;
            glm::quat parentPart; // beyond the root's rotation, by shape
            glm::quat local;
            glm::vec3 look; // zero when it comes from the root's rotation
            float amount;
            uint32_t shape; // where the pivot hangs, and whether it looks at a target
        } key{};
        glm::quat local{1, 0, 0, 0};
        float forward = 0, side = 0;
        bool valid = false;
    };
    BodyTurn bodyTurn;

    float appearanceScale = 1;
    bool registered = false;
    bool destroyed = false;
};

} // namespace Vorad::Actors
