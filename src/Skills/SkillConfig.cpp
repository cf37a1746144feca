/*
 * Reads a skill's texts, icon and parameters; the texts and icon may be absent, the parameters may
 * not.
 */
#include "Skills/SkillConfig.h"

namespace Vorad::Skills {

void SkillConfig::Serialize(Platform::FieldReader& r) {
    r.Optional("skillName", skillName).Optional("description", description).Optional("icon", icon);
    r("skillParameters", skillParameters);
    if (!skillParameters) r.FailAt(r.ChildPath("skillParameters"), "a skill needs parameters that make it");
}

} // namespace Vorad::Skills
