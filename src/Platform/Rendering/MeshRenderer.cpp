/*
 * Checks and stores the shape settings of a generated primitive and combines them into the matrix
 * that places its unit mesh. SizeProblem holds the size rule for both SetSize, which warns and
 * keeps the old size, and Serialize, which fails the read.
 */
#include "Platform/Rendering/MeshRenderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(MeshRenderer);

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

const std::string& OwnerName(const Component& c) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none = "?";
    return c.gameObject() ? c.gameObject()->Name() : none;
}
} // namespace

const char* MeshRenderer::SizeProblem(PrimitiveShape shape, const glm::vec3& size) {
    // Comes first because NaN would slip through the comparisons below.
    if (!Finite(size)) return "size must be finite";
    if (size.x <= 0 || size.z <= 0) return "size must be positive";
    // A size of (2, 0, 2) fits a Disc but not a Box.
    if (size.y < 0 || (size.y == 0 && !IsFlat(shape)))
        return "size must be positive (only a flat shape's height may be 0)";
    return nullptr;
}

void MeshRenderer::SetSize(const glm::vec3& size) {
    // Judged by the shape held now, so set a flat shape before giving it a height of 0.
    if (const char* problem = SizeProblem(shape_, size)) {
        Log::Warning("MeshRenderer on '", OwnerName(*this), "': ", problem, "; size left as it was");
        return;
    }
    size_ = size;
}

void MeshRenderer::SetOffset(const glm::vec3& offset) {
    if (!Finite(offset)) {
        Log::Warning("MeshRenderer on '", OwnerName(*this), "': offset must be finite; left as it was");
        return;
    }
    offset_ = offset;
}

void MeshRenderer::SetInnerRadius(float ratio) {
    if (!(ratio >= 0 && ratio < 1)) {
        Log::Warning("MeshRenderer on '", OwnerName(*this),
                     "': innerRadius must lie in 0..1 (below 1); left as it was");
        return;
    }
    innerRadius_ = ratio;
}

glm::mat4 MeshRenderer::LocalMatrix() const {
    // Applied right to left: size, rotation, offset. Unrotated, with width 2 and x offset 5, the
    // mesh's edge at 0.5 goes to 1 and then to 6.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), offset_) * glm::mat4_cast(rotation_);
    return glm::scale(m, size_);
}

void MeshRenderer::Serialize(FieldReader& r) {
    Renderer::Serialize(r);
    r.Optional("shape", shape_).Optional("size", size_).Optional("offset", offset_).Optional("rotation", rotation_);
    r.Optional("innerRadius", innerRadius_);
    // Checked after both reads, since the rule depends on the shape.
    if (const char* problem = SizeProblem(shape_, size_)) r.FailAt(r.ChildPath("size"), problem);
    if (!Finite(offset_)) r.FailAt(r.ChildPath("offset"), "offset must be finite");
    if (!(innerRadius_ >= 0 && innerRadius_ < 1))
        r.FailAt(r.ChildPath("innerRadius"), "innerRadius is a fraction of the outer radius: 0 up to below 1");
}

} // namespace Platform
