/*
 * Keeps the list of enabled cameras and converts between world space and screen pixels. Enabling
 * appends a camera to one shared list and disabling takes it out, so the order of that list
 * decides which main camera wins. Both point conversions go through ViewMatrix and
 * ProjectionMatrix, which are rebuilt from the transform, the fields and the pixel size on each
 * call, so nothing needs refreshing after a change. Setters refuse a bad value and keep the old
 * one, while Serialize stores what it reads and then fails on the same conditions.
 */
#include "Platform/Rendering/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/FieldReader.h"
#include "Platform/Input.h"
#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Camera);

namespace {
// Enabled cameras, in the order they were enabled.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    // The initialiser of this static runs on the first call only, so the reset hook is registered
    // once however often the list is asked for.
    static const bool registered = [] {
        ProcessStatics::OnReset([] { cameras.clear(); });
        return true;
    }();
    (void)registered;
    return cameras;
}

// NaN fails both comparisons, so it is refused too.
bool ValidFieldOfView(float degrees) { return degrees > 0.0f && degrees < 180.0f; }
// Only f needs the finite test: n lies between 0 and f, and NaN fails the comparisons.
bool ValidClipPlanes(float n, float f) { return n > 0.0f && std::isfinite(f) && f > n; }
} // namespace

const std::vector<Camera*>& Camera::AllEnabled() { return Enabled(); }

Camera* Camera::Main() {
    const auto& cameras = Enabled();
    // Walks from the back: with A (main), B and C (main) enabled in that order the answer is C,
    // and A once C is disabled.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if ((*it)->isMain_) return *it;
    return nullptr;
}

void Camera::OnEnable() {
    auto& cameras = Enabled();
    // Erasing first keeps one entry per camera; enabling again moves it to the end.
    std::erase(cameras, this);
    cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

void Camera::SetFieldOfView(float degrees) {
    if (!ValidFieldOfView(degrees)) {
        Log::Warning("Camera: field of view ", degrees, " is not within (0, 180) degrees; kept ", fieldOfView_);
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!ValidClipPlanes(nearPlane, farPlane)) {
        Log::Warning("Camera: clip planes ", nearPlane, "..", farPlane,
                     " refused; near must be positive and far beyond it");
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::SetProjectionScale(float scale) {
    // The negated test also catches NaN, which scale <= 0 would let through.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        Log::Warning("Camera: projection scale ", scale, " must be positive; kept ", projectionScale_);
        return;
    }
    projectionScale_ = scale;
}

glm::vec2 Camera::PixelSize() const {
    return targetTexture_ ? glm::vec2(targetTexture_->Size()) : glm::vec2(Input::ScreenSize());
}

float Camera::Aspect() const {
    const glm::vec2 size = PixelSize();
    // A height of 0 would divide by zero, so the image then counts as square.
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    // Only position and rotation go in, so a scale on the transform does not stretch the view.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    // The scene's forward is +Z; OpenGL's view space looks down -Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const glm::mat4 perspective = glm::perspective(glm::radians(fieldOfView_), Aspect(), near_, far_);
    // Scaling after the perspective changes clip x and y but not w, so the image grows about its
    // centre: at scale 2 a point at 0.25 lands at 0.5. Depth is unchanged.
    return glm::scale(glm::mat4(1.0f), glm::vec3(projectionScale_, projectionScale_, 1.0f)) * perspective;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // A point in the camera's own plane has no image; keep the numbers finite.
    constexpr float kMinW = 1e-6f;
    // The sign is kept, so a point just behind the camera's plane still comes out mirrored like
    // others behind it.
    const float w = std::abs(clip.w) < kMinW ? (clip.w < 0.0f ? -kMinW : kMinW) : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Maps -1..1 to pixels: on 800 x 600, (0, 0.5) becomes (400, 450).
    const glm::vec2 screen = (ndc * 0.5f + 0.5f) * PixelSize();
    return {screen.x, screen.y, -view.z};
}

Camera::Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // Undoes the mapping of WorldToScreenPoint: x = 600 on a width of 800 gives 0.5.
    const glm::vec2 ndc = screen / PixelSize() * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const auto unproject = [&inverse](glm::vec2 xy, float z) {
        // The inverse yields a homogeneous point; dividing by its w gives the world position.
        const glm::vec4 p = inverse * glm::vec4(xy, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    // Depth -1 is the near plane and 1 the far one, so distances along the ray count from the near
    // plane, not from the camera.
    const glm::vec3 nearPoint = unproject(ndc, -1.0f);
    const glm::vec3 farPoint = unproject(ndc, 1.0f);
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::Serialize(FieldReader& r) {
    r.Optional("fieldOfView", fieldOfView_).Optional("nearClipPlane", near_).Optional("farClipPlane", far_);
    r.Optional("projectionScale", projectionScale_).Optional("isMain", isMain_);
    // The layers the camera draws, by number; all of them when absent.
    if (r.Has("cullingLayers")) {
        std::vector<int> layers;
        r("cullingLayers", layers);
        // The list replaces the default mask: [0, 3] gives 1 | 8 = 9, and an empty list draws no
        // layer.
        cullingMask_ = 0;
        for (size_t i = 0; i < layers.size(); ++i) {
            // Tested ahead of the shift, which is undefined for a negative count or one above 31.
            if (layers[i] < 0 || layers[i] > 31)
                r.FailAt(r.ChildPath("cullingLayers") + "/" + std::to_string(i), "a layer is 0 to 31");
            cullingMask_ |= 1u << layers[i];
        }
    }
    // The reads above bypass the setters, so their rules are applied here, once both clip planes
    // are known.
    if (!ValidFieldOfView(fieldOfView_)) r.FailAt(r.ChildPath("fieldOfView"), "must be within (0, 180) degrees");
    if (!ValidClipPlanes(near_, far_))
        r.FailAt(r.ChildPath("farClipPlane"), "near clip plane must be positive and the far one beyond it");
    if (!(projectionScale_ > 0.0f) || !std::isfinite(projectionScale_))
        r.FailAt(r.ChildPath("projectionScale"), "must be positive");
}

} // namespace Platform
