#pragma once

#include <map>
#include <memory>

#include "Platform/AssetPath.h"
#include "Platform/Object.h"
#include "Skills/Skill.h"
#include "SoundID.h"
#include "UI/EGameplayButtonSlot.h"
#include "UI/GameplayButton.h"
#include "VFX.h"

namespace Vorad::Actors {
class Actor;
}
namespace Vorad::Buffs {
class Buff;
}
namespace Vorad::UI {
class IGameplayScreen;
class ScreenBase;
} // namespace Vorad::UI

namespace Vorad::Skills {

class NecrParalysisSkillParameters;

// The paralysis blast. Only the player's champion gets a button; a tap on a full
// button damages every enemy around the champion and paralyses the survivors,
// then the button refills over the cooldown. The button holds the skill, so it
// keeps working after the champion has stopped it.
class NecrParalysisSkill : public Skill, public std::enable_shared_from_this<NecrParalysisSkill> {
public:
    // Uses per start: unlimited in practice, the cooldown is the real limit.
    static constexpr int UsesPerStart = 1000;

    explicit NecrParalysisSkill(const NecrParalysisSkillParameters& parameters);
    ~NecrParalysisSkill() override;

    void Init(Actors::ChampionActor* playerActor) override;
    void Start() override;
    void Stop() override;

    float ParalysisTime() const { return paralysisTime; }
    float DamageCoefficient() const { return damageCoefficient; }
    float DamageRadius() const { return damageRadius; }
    float Cooldown() const { return cooldown; }
    // The owner's damage times the coefficient; 0 without an owner.
    float SkillDamage() const;
    int Counter() const { return counter; }
    UI::GameplayButton* GameplayButton() const { return gameplayButton.Get(); }
    // The paralysis the skill put on that enemy and that still lasts, or none.
    Buffs::Buff* ParalysisOf(const Actors::Actor* enemy) const;

private:
    void RegisterButton(UI::IGameplayScreen* screen);
    void RefreshButton();
    void OnScreenShow(UI::ScreenBase* screen);
    void OnButtonClick();
    void Paralyse(Actors::Actor* enemy);

    const float paralysisTime;
    const float damageCoefficient;
    const float damageRadius;
    const UI::EGameplayButtonSlot gameplayButtonSlot;
    const Platform::AssetPath gameplayButtonPrefab;
    const SoundID activateSound;
    const VFX activateVfx;
    const VFX debuffVfx;
    const float cooldown;

    Platform::Ref<UI::GameplayButton> gameplayButton;
    int counter = 0;
    bool subscribed = false;
    std::map<const Actors::Actor*, std::shared_ptr<Buffs::Buff>> paralysisBuffs;
};

} // namespace Vorad::Skills
