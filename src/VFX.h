#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/FieldReader.h"

namespace Platform {
class GameObject;
class Transform;
} // namespace Platform

namespace Vorad {

// An effect template under "VFX/", by name; empty or blank names play nothing.
class VFX {
public:
    VFX() = default;
    explicit VFX(std::string name) : vfxName(std::move(name)) {}

    bool IsValid() const;
    // One-shot at a point, removed after a fixed time.
    Platform::GameObject* Play(const glm::vec3& position) const;
    Platform::GameObject* Play(const glm::vec3& position, const glm::quat& rotation) const;
    // Follows parent's position until parent is gone; its owner removes it.
    Platform::GameObject* Create(Platform::Transform* parent) const;

    void Serialize(Platform::FieldReader& r);

    std::string vfxName;
};

} // namespace Vorad
