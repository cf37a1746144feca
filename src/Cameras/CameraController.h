#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Object.h"
#include "Platform/Routine.h"

namespace Platform {
class Camera;
}

namespace Vorad::Cameras {

// Follows the player's champion from a fixed angle from the round's first wave on,
// looking a little ahead of where it faces and easing after it. ShowTarget flies
// to a point, holds there and comes back before following again.
class CameraController : public Platform::Component, public IUpdatable {
public:
    static constexpr float ShowTargetAnimationDuration = 0.75f;
    static constexpr float ShowTargetAnimationDelay = 1.0f;

    static CameraController* Instance() { return instance; }
    Platform::Camera* Camera() const { return camera.Get(); }

    void ShowTarget(const glm::vec3& position, std::function<void()> onFinish);
    // Back where the base scene placed the camera, any show-target flight cut off:
    // a round left behind must not leave its view (and the listener on the rig)
    // for the lobby and the first frames of the next round.
    void ReturnHome();
    bool IsAnimating() const { return isAnimating; }
    const glm::vec3& LookPivotOffsetFromPlayer() const { return lookPivotOffsetFromPlayer; }

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnWaveReady(int wave);
    void Place(bool immediately, float deltaTime);
    // Where following puts the camera for the champion as it stands now.
    bool FollowPoint(glm::vec3& point) const;
    Platform::Transform* Rig() const;
    Platform::Routine ShowTargetRoutine(glm::vec3 position, std::function<void()> onFinish);

    static inline CameraController* instance = nullptr;
    Platform::Ref<Platform::Camera> camera;
    glm::vec3 lookPivotOffsetFromPlayer{0.0f};
    bool isAnimating = false;
    glm::vec3 homePosition{0.0f};
    glm::quat homeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Platform::RoutineHandle showTargetRoutine;
    bool subscribed = false;
    bool registered = false;
};

} // namespace Vorad::Cameras
