#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Component.h"

namespace Platform {

// A perspective camera. It looks along its transform's forward (+Z), up is its
// transform's up. ViewMatrix follows the OpenGL convention (view space looks down
// -Z) and ProjectionMatrix is a right-handed perspective with depth -1..1, the
// aspect taken from the screen size, or from the target texture's when it draws
// into one. Screen points are pixels of what it draws into (the window or its
// target) from the lower-left corner, y up.
class RenderTexture;

class Camera final : public Component {
public:
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
    };

    // The enabled camera flagged as main that was enabled last, or null.
    static Camera* Main();
    // Every enabled camera, in the order they were enabled (the renderer walks them).
    static const std::vector<Camera*>& AllEnabled();

    float FieldOfView() const { return fieldOfView_; }
    // Vertical, in degrees; kept within (0, 180).
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    // Near must be positive and far beyond it; other values are refused with a log line.
    void SetClipPlanes(float nearPlane, float farPlane);
    bool IsMain() const { return isMain_; }
    void SetIsMain(bool value) { isMain_ = value; }
    // Extra uniform zoom of the image in front of the projection: diag(s, s, 1, 1).
    float ProjectionScale() const { return projectionScale_; }
    void SetProjectionScale(float scale);

    // Null draws to the window; otherwise the renderer draws this camera into the
    // texture, before the window's cameras so the interface can show it.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }
    // Bit n set: objects on layer n are drawn. All layers by default.
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer & 1u) != 0; }

    // Pixels of the target texture, or of the window.
    glm::vec2 PixelSize() const;
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Window pixels (lower left, y up); z is the distance in front of the camera,
    // negative for points behind it (whose x and y come out mirrored).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // From the near plane through the screen point (x, y in pixels, lower left).
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float projectionScale_ = 1.0f;
    bool isMain_ = false;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    std::shared_ptr<RenderTexture> targetTexture_;
};

} // namespace Platform
