#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Rendering/PrimitiveShape.h"
#include "Platform/Rendering/Renderer.h"

namespace Platform {

// One generated primitive in its object's space, drawn with the first material
// slot. Models of several parts are several objects, one primitive each.
//
// Fields: "shape" ("Box" by default), "size" ([1,1,1]), "offset" ([0,0,0]),
// "rotation" (Euler degrees), "innerRadius" (Ring: inner / outer radius, 0.8).
class MeshRenderer : public Renderer {
public:
    PrimitiveShape Shape() const { return shape_; }
    const glm::vec3& Size() const { return size_; }
    const glm::vec3& Offset() const { return offset_; }
    const glm::quat& Rotation() const { return rotation_; }
    float InnerRadius() const { return innerRadius_; }

    void SetShape(PrimitiveShape shape) { shape_ = shape; }
    // Sizes must be finite and positive (a flat shape's height may be 0); a bad
    // value is reported and the old one kept.
    void SetSize(const glm::vec3& size);
    void SetOffset(const glm::vec3& offset);
    void SetRotation(const glm::quat& rotation) { rotation_ = rotation; }
    void SetInnerRadius(float ratio);

    // The primitive's unit mesh (fitting the box -0.5..0.5) to the object's space.
    glm::mat4 LocalMatrix() const;

    void Serialize(FieldReader& r) override;

    // Why a size does not fit a shape, or null when it does.
    static const char* SizeProblem(PrimitiveShape shape, const glm::vec3& size);

private:
    PrimitiveShape shape_ = PrimitiveShape::Box;
    glm::vec3 size_{1.0f};
    glm::vec3 offset_{0.0f};
    glm::quat rotation_{1, 0, 0, 0};
    float innerRadius_ = 0.8f;
};

} // namespace Platform
