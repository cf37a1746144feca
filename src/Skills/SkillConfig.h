#pragma once

#include <memory>
#include <string>

#include "Platform/FieldReader.h"
#include "Skills/SkillParameters.h"

namespace Vorad::Skills {

// How the hero screens describe a skill, and the parameters that make it.
class SkillConfig {
public:
    const std::string& SkillName() const { return skillName; }
    const std::string& Description() const { return description; }
    // Sprite name of the skill's icon.
    const std::string& Icon() const { return icon; }
    const Skills::SkillParameters* SkillParameters() const { return skillParameters.get(); }

    void Serialize(Platform::FieldReader& r);

    std::string skillName;
    std::string description;
    std::string icon;
    std::shared_ptr<Skills::SkillParameters> skillParameters;
};

} // namespace Vorad::Skills
