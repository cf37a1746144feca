/*
 * Reads and checks the paralysis skill's values and builds skills from them. A skill copies the
 * values in its constructor, so it does not depend on this object afterwards.
 */
#include "Skills/NecrParalysisSkillParameters.h"

#include <cmath>

#include "Platform/TypeRegistry.h"
#include "Skills/NecrParalysisSkill.h"

namespace Vorad::Skills {

PLATFORM_REGISTER_TYPE(SkillParameters, NecrParalysisSkillParameters);

std::shared_ptr<Skill> NecrParalysisSkillParameters::GetSkill() const {
    // The skill must be owned by a shared_ptr: its button and buff callbacks use weak_from_this,
    // which would give them nothing otherwise.
    return std::make_shared<NecrParalysisSkill>(*this);
}

void NecrParalysisSkillParameters::Serialize(Platform::FieldReader& r) {
    r("paralysisTime", paralysisTime)("damageCoefficient", damageCoefficient)("damageRadius", damageRadius);
    r("gameplayButtonSlot", gameplayButtonSlot)("gameplayButtonPrefab", gameplayButtonPrefab)("cooldown", cooldown);
    r.Optional("activateSound", activateSound).Optional("activateVfx", activateVfx).Optional("debuffVfx", debuffVfx);
    // NaN already fails the comparison, but infinity passes it and needs isfinite.
    const auto nonNegative = [](float v) { return v >= 0.0f && std::isfinite(v); };
    if (!nonNegative(paralysisTime)) r.FailAt(r.ChildPath("paralysisTime"), "must be a number of seconds, 0 or more");
    if (!nonNegative(damageCoefficient)) r.FailAt(r.ChildPath("damageCoefficient"), "must be 0 or more");
    // Zero is refused here, unlike for the other numbers; the radius also becomes the scale of the
    // activation effect.
    if (!(damageRadius > 0.0f) || !std::isfinite(damageRadius))
        r.FailAt(r.ChildPath("damageRadius"), "the blast needs a radius greater than 0");
    if (!nonNegative(cooldown)) r.FailAt(r.ChildPath("cooldown"), "must be a number of seconds, 0 or more");
    if (gameplayButtonPrefab.Empty())
        r.FailAt(r.ChildPath("gameplayButtonPrefab"), "the skill needs a button template (\"Widgets/...\")");
}

} // namespace Vorad::Skills
