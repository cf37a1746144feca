#pragma once

#include <glm/glm.hpp>

#include "Bullets/Bullet.h"
#include "Platform/Object.h"

namespace Platform {
class Transform;
}

namespace Vorad::Bullets {

// Flies along an arc from where it appears to EndPoint and bursts there. Its
// ground marker (a fixed outline and a fill that grows with the flight) waits
// at the landing point, detached from the rocket.
class Rocket : public Bullet {
public:
    ~Rocket() override;

    // Where it lands; set by the shooter before the first frame.
    const glm::vec3& EndPoint() const { return endPoint; }
    void SetEndPoint(const glm::vec3& value) { endPoint = value; }
    float NormalizedProgress() const { return normalizedProgress; }

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

    // Template fields.
    // How far the arc's control point rises above the middle of the straight path.
    float height = 0;
    Platform::Ref<Platform::Transform> hittingGroundInnerSprite;
    Platform::Ref<Platform::Transform> hittingGroundOuterSprite;

protected:
    void Start() override;
    void OnDestroy() override;

    glm::vec3 startPoint{0.0f};
    glm::vec3 intermediatePoint{0.0f};
    float normalizedProgress = 0;

private:
    glm::vec3 endPoint{0.0f};
};

} // namespace Vorad::Bullets
