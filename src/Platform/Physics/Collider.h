#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Component.h"
#include "Platform/Physics/Aabb.h"
#include "Platform/Physics/LayerMask.h"
#include "Platform/Physics/WorldShape.h"

namespace Platform {

class PhysicsWorld;

// Common base of the shapes. While active and enabled it takes part in trigger
// contacts and queries on its object's layer. A pair makes contacts when one of
// them is a trigger, both layers allow it in the contact matrix and each one's
// contact layers hold the other's layer; colliders of one object never do.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    // Offset of the shape in the object's local space.
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    // Layers this collider makes contacts with (all by default).
    LayerMask ContactLayers() const { return contactLayers_; }
    void SetContactLayers(uint32_t mask);
    // The object's layer.
    int Layer() const;

    // The shape placed by the object's transform as it is now.
    virtual WorldShape ComputeWorldShape() const = 0;
    // Where the shape was at the last physics sync (fixed step, enable, a setter, SyncTransforms).
    Aabb Bounds() const;

    void Serialize(FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    struct Placement {
        glm::vec3 center;   // the collider's centre in world space
        glm::quat rotation; // the object's world rotation
        glm::vec3 scale;    // the object's lossy scale, made positive
    };
    // All three in one walk up the parents (the matrix route walks three times).
    Placement Place() const;
    // A shape or flag changed: queries see it at once, not from the next sync.
    void Changed();
    // Values from code: a bad one is reported and the old value kept.
    static bool CheckSize(const char* what, float value);
    static bool CheckVector(const char* what, const glm::vec3& value);

private:
    friend class PhysicsWorld;

    int proxy_ = -1;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    LayerMask contactLayers_;
};

} // namespace Platform
