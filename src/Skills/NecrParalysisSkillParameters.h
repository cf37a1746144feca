#pragma once

#include "Platform/AssetPath.h"
#include "Skills/SkillParameters.h"
#include "SoundID.h"
#include "UI/EGameplayButtonSlot.h"
#include "VFX.h"

namespace Vorad::Skills {

// The paralysis skill's values: a blast of damageCoefficient times the
// champion's damage to every enemy within damageRadius, paralysing the survivors
// for paralysisTime seconds; its button refills over cooldown seconds.
class NecrParalysisSkillParameters : public SkillParameters {
public:
    std::shared_ptr<Skill> GetSkill() const override;
    void Serialize(Platform::FieldReader& r) override;

    float paralysisTime = 0;
    float damageCoefficient = 0;
    float damageRadius = 0;
    UI::EGameplayButtonSlot gameplayButtonSlot = UI::EGameplayButtonSlot::Slot1;
    Platform::AssetPath gameplayButtonPrefab;
    SoundID activateSound;
    VFX activateVfx;
    VFX debuffVfx;
    float cooldown = 0;
};

} // namespace Vorad::Skills
