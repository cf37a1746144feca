#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Color.h"
#include "Platform/Rendering/PrimitiveShape.h"

namespace Platform {

class TrailRenderer;

// CPU side of the GL scene renderer: the generated meshes and the per-frame
// ribbons, kept free of GL so they can be checked without a context.
namespace GlGeometry {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices; // triangles, counter-clockwise seen from outside
};

// The unit mesh of a shape, fitting the box -0.5..0.5 (flat shapes at y = 0).
// variant is the shape's extra parameter: the Ring's inner radius ratio, the
// Capsule's height over diameter (its caps stay round once scaled by a size of
// that proportion); other shapes ignore it.
MeshData BuildPrimitive(PrimitiveShape shape, float variant = 0.0f);

// Shapes whose mesh depends on a parameter quantise it, so that a handful of
// meshes serve every size: the index of the mesh variant for these values.
int VariantKey(PrimitiveShape shape, const glm::vec3& size, float innerRadius);
// The parameter BuildPrimitive takes for a variant key.
float VariantValue(PrimitiveShape shape, int key);

struct RibbonVertex {
    glm::vec3 position{0.0f};
    Color color;
};

// Appends the trail's strips as camera-facing triangles (six vertices a
// segment) to out, oldest to newest; strips never join across a break. tint
// multiplies the trail's colours. Returns the number of vertices added.
size_t AppendTrailRibbon(const TrailRenderer& trail, double now, const glm::vec3& cameraPosition, const Color& tint,
                         std::vector<RibbonVertex>& out);

} // namespace GlGeometry
} // namespace Platform
