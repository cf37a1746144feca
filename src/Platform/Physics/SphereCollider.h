#pragma once

#include "Platform/Physics/Collider.h"

namespace Platform {

// A ball; the radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    WorldShape ComputeWorldShape() const override;
    void Serialize(FieldReader& r) override;

private:
    float radius_ = 0.5f;
};

} // namespace Platform
