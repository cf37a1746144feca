#pragma once

#include "Platform/Physics/Collider.h"

namespace Platform {

// An upright capsule along the object's up axis: height is end to end, caps
// included; a height under twice the radius leaves a ball.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);

    WorldShape ComputeWorldShape() const override;
    void Serialize(FieldReader& r) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

} // namespace Platform
