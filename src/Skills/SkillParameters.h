#pragma once

#include <memory>

#include "Platform/FieldReader.h"

namespace Vorad::Skills {

class Skill;

// The stored values of one skill kind; assets name the kind by "$type" and each
// GetSkill makes a fresh skill from the values.
class SkillParameters {
public:
    virtual ~SkillParameters() = default;

    virtual std::shared_ptr<Skill> GetSkill() const = 0;
    virtual void Serialize(Platform::FieldReader& r) { (void)r; }
};

} // namespace Vorad::Skills
