/*
 * Declares the champion that the melee and ranged heroes build on, together with its formation
 * settings and battle state. Army changes, perks and deaths come in through the public methods and
 * the hooks inherited from Actor, and meet in teammates, activePerks and deathCount. The army and
 * the UI tip are held by references that can go empty, while buffs, skills and the revive timer
 * are shared pointers that keep their objects alive.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Actors/Actor.h"

namespace Vorad {
class Timer;
namespace Configuration {
class PerkConfig;
class PlayerConfiguration;
} // namespace Configuration
namespace Skills {
class Skill;
}
namespace UI {
class PositionTip;
}
} // namespace Vorad

namespace Vorad::Actors {

class BattlerActor;

// A hero on the battlefield: owns a team, leads an army in formation, carries
// perks and its hero's skill, and revives a limited number of times.
class ChampionActor : public Actor {
public:
    static constexpr float DelayBeforeDeath = 2.5f;
    // Widths and centers are in degrees around the champion: 0 is straight ahead along +z, 90 lies
    // along +x. SideArc is the width of each reserve wing.
    static constexpr float FrontArc = 120, BackArc = 120, SideArc = 60;
    static constexpr float FrontCenter = 0, BackCenter = 180, LeftCenter = -90, RightCenter = 90;

    struct ActivePerk {
        // Not owned, and matched by address, so the config must stay in place while the perk is
        // active.
        const Configuration::PerkConfig* perk = nullptr;
        std::shared_ptr<Buffs::Buff> buff;
    };

    ChampionActor();
    ~ChampionActor() override;

    Platform::GameObject* AttachCircle() const;
    bool IsPlayerActor() const { return isPlayerActor; }
    // Decides where the initial statistics come from, so it has to be set before they are
    // calculated.
    void SetIsPlayerActor(bool value) { isPlayerActor = value; }
    const std::string& PlayerName() const { return playerName; }
    int DeathCount() const { return deathCount; }
    int TeamDamage() const { return static_cast<int>(teamDamage); }
    // Null when no countdown has been started or the last one was released.
    Timer* ReviveTimer() const { return reviveTimer.get(); }
    // Entries may be empty or refer to fallen battlers, so test each one before use.
    const std::vector<Platform::Ref<BattlerActor>>& Teammates() const { return teammates; }
    const std::vector<ActivePerk>& ActivePerks() const { return activePerks; }

    void AddTeammate(BattlerActor* actor);
    void RemoveTeammate(BattlerActor* actor);
    void SetPlayerName(std::string name) { playerName = std::move(name); }
    void OnTeamDamage();
    float GetTeamHealth() const;
    void SetAttackEnabled(bool state);
    void ApplyConfiguration(const Configuration::PlayerConfiguration& playerConfiguration);
    // Asks the champion's AI, if it has one, to fight.
    void GoToAttack();

    void SetTeam(int teamID) override;
    void Serialize(Platform::FieldReader& r) override;

    // Template fields.
    Platform::Ref<Platform::GameObject> attachCircle;
    VFX applyConfigurationVFX;
    SoundID applyConfigurationSound;
    // Slot limits per kind; battlers beyond them move to the reserve.
    int maxTanks = 6;
    int maxSwordsmen = 5;
    int maxArchers = 5;
    int maxMagicians = 6;
    // Shared by the two wings, each laid out for half of it.
    int maxReserve = 4;
    float swordsmanRadius = 4.5f;
    float tankRadius = 6;
    float archerRadius = 4.5f;
    float magicianRadius = 6;
    float reserveRadius = 4;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    Platform::AssetPath DamageFloatingTextPrefab() const override;
    Platform::AssetPath GetHPBar() const override;
    void DamageChanged() override;
    void CreateHealthBar() override;
    bool OnDeath(int teamIDSource) override;
    void OnRevive() override;
    void OnDamage(float damage, int teamIDSource) override;
    float CalculateInitialDamage() override;
    float CalculateInitialMaxHealth() override;
    float CalculateInitialAttackSpeed() override;
    float CalculateInitialArmor() override;

    bool isAttackEnabled = true;
    // Goes up by one with each death; it is held against the revive limit and multiplies the
    // revive wait.
    int deathCount = 0;
    std::shared_ptr<Timer> reviveTimer;
    // The last sum from RecalculateTeamDamage, fraction included.
    float teamDamage = 0;
    std::string playerName;
    Platform::Ref<UI::PositionTip> positionTip;
    std::vector<Platform::Ref<BattlerActor>> teammates;
    bool isPlayerActor = false;
    std::vector<ActivePerk> activePerks;
    // Filled in Start and emptied by OnDisable.
    std::vector<std::shared_ptr<Skills::Skill>> activeSkills;
};

} // namespace Vorad::Actors
