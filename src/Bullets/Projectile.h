#pragma once

#include <glm/glm.hpp>

#include "Bullets/Bullet.h"
#include "Platform/Object.h"

namespace Vorad::Bullets {

// Flies straight at a fixed height along its forward direction; with
// followTarget it turns toward its target while the target is alive and seen.
class Projectile : public Bullet {
public:
    static constexpr float YPosition = 2.1f;

    ~Projectile() override;

    // The flight direction, read on the first frame (the target's direction wins).
    const glm::vec3& Direction() const { return direction; }
    void SetDirection(const glm::vec3& value) { direction = value; }
    // Empty once the target is destroyed; the projectile keeps its last heading.
    Actors::Actor* Target() const;
    void SetTarget(Actors::Actor* value);

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

    // Template fields.
    bool followTarget = false;
    // Share of the remaining turn made per second.
    float followSpeed = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTargetDestroyed(int teamIDSource);
    void Unsubscribe();

    glm::vec3 direction{0.0f};
    Platform::Ref<Actors::Actor> target;
    Platform::Ref<Actors::Actor> subscribedTo;
};

} // namespace Vorad::Bullets
