#include "UI/OverlayPosition.h"

#include <cmath>
#include <cstdint>

#include "Constants.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Transform.h"
#include "Platform/UI/Affine2.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"

namespace Vorad::UI {

namespace {
// What the main camera's matrices were made of when last made: instance ids and
// world stamps are never reused, so a new camera or a move always shows.
struct CameraMatrices {
    uint64_t camera = 0;
    uint64_t stamp = 0;
    glm::vec2 pixels{0.0f};
    float fieldOfView = 0, nearPlane = 0, farPlane = 0, scale = 0;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
};
CameraMatrices g_cameraMatrices;

// The space that lays the element out: the canvas map and rectangle of its
// nearest ancestor with a UIRect, with the transforms of any plain objects in
// between (those fill their parent).
bool ParentSpace(Platform::GameObject* object, Platform::UI::Canvas* canvas, Platform::UI::Affine2& toCanvas,
                 Platform::UI::Rect& rect) {
    Platform::UI::Affine2 between;
    for (Platform::GameObject* p = object->Parent(); p; p = p->Parent()) {
        auto* parentRect = p->GetComponent<Platform::UI::UIRect>();
        if (p == canvas->gameObject()) {
            toCanvas = between;
            rect = Platform::UI::Rect(glm::vec2(0.0f), canvas->Size());
            return true;
        }
        if (parentRect) {
            toCanvas = parentRect->LocalToCanvas() * between;
            rect = parentRect->LocalRect();
            return true;
        }
        const Platform::Transform* t = p->transform();
        between =
            Platform::UI::Affine2::FromTransform(glm::vec2(t->LocalPosition()), t->LocalRotation(), t->LocalScale()) *
            between;
    }
    return false;
}
} // namespace

bool OverlayPosition::Drawn() { return Platform::UI::Canvas::DrawListsWanted(); }

bool OverlayPosition::WorldToScreen(const glm::vec3& world, glm::vec3& screen) {
    const Platform::Camera* camera = Global::Camera();
    if (!camera) return false;
    // The camera's matrices cost far more than a point; many points a frame share them.
    CameraMatrices& m = g_cameraMatrices;
    const uint64_t id = camera->InstanceID();
    const uint64_t stamp = camera->transform()->WorldStamp();
    const glm::vec2 pixels = camera->PixelSize();
    if (m.camera != id || m.stamp != stamp || m.pixels != pixels || m.fieldOfView != camera->FieldOfView() ||
        m.nearPlane != camera->NearClipPlane() || m.farPlane != camera->FarClipPlane() ||
        m.scale != camera->ProjectionScale()) {
        m.camera = id;
        m.stamp = stamp;
        m.pixels = pixels;
        m.fieldOfView = camera->FieldOfView();
        m.nearPlane = camera->NearClipPlane();
        m.farPlane = camera->FarClipPlane();
        m.scale = camera->ProjectionScale();
        m.view = camera->ViewMatrix();
        m.projection = camera->ProjectionMatrix();
    }
    // Camera::WorldToScreenPoint's steps on the kept matrices, so the numbers are its own.
    const glm::vec4 view = m.view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = m.projection * view;
    constexpr float kMinW = 1e-6f;
    const float w = std::abs(clip.w) < kMinW ? (clip.w < 0.0f ? -kMinW : kMinW) : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec2 pixel = (ndc * 0.5f + 0.5f) * pixels;
    screen = {pixel.x, pixel.y, -view.z};
    return true;
}

void OverlayPosition::Place(Platform::Transform* overlay, const glm::vec3& screenPoint) {
    if (!overlay || !std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y) || !Drawn()) return;
    Platform::GameObject* object = overlay->gameObject();
    auto* rect = object->GetComponent<Platform::UI::UIRect>();
    Platform::UI::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return;
    const float scale = canvas->ScaleFactor();
    if (!(scale > 0.0f) || !std::isfinite(scale)) return;
    // Window pixels with y up are canvas units times the scale, from the same corner.
    const glm::vec2 target = glm::vec2(screenPoint) / scale;

    Platform::UI::Affine2 toCanvas, fromCanvas;
    Platform::UI::Rect parent;
    if (!ParentSpace(object, canvas, toCanvas, parent) || !toCanvas.Inverse(fromCanvas)) return;
    // Where layout puts the pivot in the parent; the transform's offset goes on
    // top. Moving the transform instead of the anchored position keeps layout
    // clean, so placing many overlays a frame costs no layout passes.
    const glm::vec2 lo = parent.min + parent.size * rect->AnchorMin();
    const glm::vec2 hi = parent.min + parent.size * rect->AnchorMax();
    const glm::vec2 laidOut = lo + (hi - lo) * rect->Pivot() + rect->AnchoredPosition();
    const glm::vec2 offset = fromCanvas.Apply(target) - laidOut;
    overlay->SetLocalPosition(glm::vec3(offset, overlay->LocalPosition().z));
}

void OverlayPosition::PlaceAbove(Platform::Transform* overlay, const glm::vec3& world, float offset) {
    if (!Drawn()) return;
    glm::vec3 screen;
    if (!WorldToScreen(world, screen)) return;
    screen.y += offset * Constants::ScreenHeightAspect();
    Place(overlay, screen);
}

} // namespace Vorad::UI
