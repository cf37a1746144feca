#pragma once

#include <memory>
#include <vector>

#include "Actors/BossActor.h"

namespace Vorad::Actors {

class BossMeleeActorParameters;

// The boss that guards the ground around its home point: it smashes enemies
// that come close, stands and throws rocks at those further off within sight,
// and walks home when nobody is near. Both distances are measured from home,
// so a boss lured away lets go of its target.
class BossMeleeActor : public BossActor {
public:
    static constexpr const char* AttackEventName = "Attack";
    static constexpr const char* FinishAttackEventName = "FinishAttack";
    // How far ahead of the body the ground-hit effect of a strike appears.
    static constexpr float GroundHitForwardOffset = 1.5f;

    BossMeleeActor();
    ~BossMeleeActor() override;

    bool IsAngryMode() const { return isAngryMode; }
    bool IsRangeMode() const { return isRangeMode; }
    const glm::vec3& SpawnPoint() const { return spawnPoint; }
    float DamageRange() const;
    float RockDamageRange() const;

    Bullets::Bullet* CreateBullet(const Platform::AssetPath& bulletPrefab, const glm::vec3& position,
                                  const glm::quat& rotation) override;
    void Serialize(Platform::FieldReader& r) override;

    // Template fields.
    float angryRadius = 0;
    float sightRadius = 0;
    SoundID shotSound;
    Platform::Ref<Platform::Transform> firePivot;
    Platform::AssetPath bulletPrefab;
    VFX groundHitVFX;
    float attackSpeedCoefficient = 0.5f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void CommonUpdateObject(float deltaTime) override;
    void OnShot() override;

private:
    static int InAttackHash();
    static int IsAttackingHash();
    static int AttackSpeedHash();

    const BossMeleeActorParameters* Parameters() const;
    void CheckTarget();
    void EnterAngryMode(Actor* target);
    void UpdateAngryMode();
    void LeaveAngryMode();
    void EnterRangeMode(Actor* target);
    void UpdateRangeMode();
    void LeaveRangeMode();
    void OnAttackEvent();
    void OnFinishAttackEvent() {}
    ActorInputController* Controller() const;

    bool isAngryMode = false;
    bool isRangeMode = false;
    glm::vec3 spawnPoint{0.0f};
    std::shared_ptr<Buffs::Buff> attackSpeedBuff;
    // Kept between strikes so a strike allocates nothing once it has grown.
    std::vector<Actor*> strikeScratch;
    std::vector<Platform::Ref<Actor>> strikeTargets;
};

} // namespace Vorad::Actors
