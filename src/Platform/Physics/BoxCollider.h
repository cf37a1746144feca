#pragma once

#include "Platform/Physics/Collider.h"

namespace Platform {

// A box turned with the object's world rotation; size is the full edge lengths.
class BoxCollider final : public Collider {
public:
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);

    WorldShape ComputeWorldShape() const override;
    void Serialize(FieldReader& r) override;

private:
    glm::vec3 size_{1.0f};
};

} // namespace Platform
