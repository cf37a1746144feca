/*
 * Moves the camera rig in one of two ways, with isAnimating deciding which has control. Following
 * starts at the first WaveReady event, which snaps the rig into place and registers for per-frame
 * updates that ease it along through Place. A show-target routine raises isAnimating, which makes
 * Place return early, so tweens and following do not both write the rig's position. The flag has
 * to come down again on each way out of the routine: its normal end, OnDisable and ReturnHome.
 */
#include "Cameras/CameraController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "Actors/ChampionActor.h"
#include "Actors/Players/PlayerActor.h"
#include "Cameras/CameraParameters.h"
#include "EventBus.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "UpdateSystem.h"

namespace Vorad::Cameras {

PLATFORM_REGISTER_COMPONENT(CameraController);

namespace {
Actors::ChampionActor* PlayerChampion() {
    auto* player = Actors::Players::PlayerActor::Current();
    return player ? player->Champion() : nullptr;
}

// Parameters missing from the assets fall back on the built-in values.
const CameraParameters& Parameters() {
    static const CameraParameters defaults;
    const CameraParameters* p = CameraParameters::Instance();
    return p ? *p : defaults;
}
} // namespace

void CameraController::Serialize(Platform::FieldReader& r) { r.Optional("camera", camera); }

void CameraController::Awake() {
    instance = this;
    // The camera is settled before the home pose is read, because Rig() picks its transform from
    // it.
    if (!camera) camera = Platform::Ref<Platform::Camera>(GetComponent<Platform::Camera>());
    homePosition = Rig()->Position();
    homeRotation = Rig()->Rotation();
    EventBus::WaveReady.Subscribe(this, &CameraController::OnWaveReady);
    subscribed = true;
}

// Routines stop with the component: a sequence cut short must not keep following off.
void CameraController::OnDisable() { isAnimating = false; }

// The two flags keep each removal paired with a registration that took place. The static instance
// is cleared only if it still points here, so a controller that has since replaced this one stays
// reachable.
void CameraController::OnDestroy() {
    if (subscribed) EventBus::WaveReady.Unsubscribe(this, &CameraController::OnWaveReady);
    subscribed = false;
    if (registered) UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    registered = false;
    if (instance == this) instance = nullptr;
}

// Joins the update list on the first wave only, but snaps the camera on each wave unless a
// show-target flight is running.
void CameraController::OnWaveReady(int) {
    if (!registered) {
        registered = true;
        UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    }
    Place(true, 0.0f);
}

void CameraController::UpdateObject(UpdateLayer, float deltaTime) { Place(false, deltaTime); }

// Falls back on this component's own transform when there is no camera.
Platform::Transform* CameraController::Rig() const {
    Platform::Camera* c = camera.Get();
    return c ? c->transform() : transform();
}

// Eases twice: the look-ahead offset follows the champion's facing, and the rig then follows the
// resulting target. An immediate placement skips both easings and ignores deltaTime.
void CameraController::Place(bool immediately, float deltaTime) {
    Actors::ChampionActor* champion = PlayerChampion();
    if (isAnimating || !champion) return;
    const CameraParameters& p = Parameters();
    Platform::Transform* rig = Rig();
    const glm::vec3 ahead = champion->transform()->Forward() * p.AheadOffset();
    if (immediately)
        lookPivotOffsetFromPlayer = ahead;
    else
        lookPivotOffsetFromPlayer += (ahead - lookPivotOffsetFromPlayer) *
                                     std::clamp(p.LookPivotOffsetFromPlayerSmoothFactor() * deltaTime, 0.0f, 1.0f);
    const glm::vec3 target = champion->transform()->Position() + lookPivotOffsetFromPlayer + p.Offset();
    if (immediately) {
        rig->SetPosition(target);
    } else {
        // At speed 5 a 0.02 s frame covers 5 * 0.02 = 0.1 of the remaining way. A 0.3 s frame
        // would give 1.5 and overshoot, so the clamp stops it at the target.
        const glm::vec3 from = rig->Position();
        rig->SetPosition(from + (target - from) * std::clamp(p.MovementSpeed() * deltaTime, 0.0f, 1.0f));
    }
    rig->SetRotation(glm::quat(glm::radians(p.Rotation())));
}

// Uses the full look-ahead, not the eased one. Without a champion it returns false and leaves
// point untouched, which ShowTargetRoutine relies on.
bool CameraController::FollowPoint(glm::vec3& point) const {
    Actors::ChampionActor* champion = PlayerChampion();
    if (!champion) return false;
    const CameraParameters& p = Parameters();
    point = champion->transform()->Position() + champion->transform()->Forward() * p.AheadOffset() + p.Offset();
    return true;
}

void CameraController::ShowTarget(const glm::vec3& position, std::function<void()> onFinish) {
    showTargetRoutine = StartRoutine(ShowTargetRoutine(position, std::move(onFinish)));
}

void CameraController::ReturnHome() {
    // The routine stops before its tween is killed: left running, it would take the dead tween for
    // a finished flight and carry on. Its last lines are then not reached, so isAnimating is
    // cleared here and onFinish is not called.
    StopRoutine(showTargetRoutine);
    isAnimating = false;
    Platform::Transform* rig = Rig();
    Platform::Tweens::Kill(rig);
    rig->SetPositionAndRotation(homePosition, homeRotation);
    lookPivotOffsetFromPlayer = glm::vec3(0.0f);
}

// Position is taken by value because the routine outlives the call that started it.
Platform::Routine CameraController::ShowTargetRoutine(glm::vec3 position, std::function<void()> onFinish) {
    isAnimating = true;
    Platform::TweenHandle there =
        Platform::Tweens::Move(Rig(), position + Parameters().Offset(), ShowTargetAnimationDuration);
    const auto thereDone = [there] { return !there.IsActive(); };
    co_await Platform::WaitUntil{thereDone};
    co_await Platform::WaitForSeconds{ShowTargetAnimationDelay};

    // The champion may have moved, or gone, while the camera was away.
    glm::vec3 back = Rig()->Position();
    // Without a champion, back keeps the rig's present position and the flight home goes nowhere.
    FollowPoint(back);
    Platform::TweenHandle home = Platform::Tweens::Move(Rig(), back, ShowTargetAnimationDuration);
    const auto homeDone = [home] { return !home.IsActive(); };
    co_await Platform::WaitUntil{homeDone};
    // Following is released before the callback, so onFinish already sees IsAnimating() as false.
    isAnimating = false;
    if (onFinish) onFinish();
}

} // namespace Vorad::Cameras
