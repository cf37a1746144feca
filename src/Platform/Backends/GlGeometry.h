#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Backends/GlInterfaceIcons.h"
#include "Platform/Color.h"
#include "Platform/Rendering/PrimitiveShape.h"

namespace Platform {

class SpriteRenderer;
class TrailRenderer;

// CPU side of the GL scene renderer: the generated meshes, the per-frame
// ribbons and sprite quads, kept free of GL so they can be checked without a context.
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

// One quad of the scene's sprite and particle call.
enum class QuadKind : int {
    Plain = 0,   // the tint, edge to edge
    Dot = 1,     // a soft round blot (particles)
    Picture = 2, // a cell of the sprite atlas, tinted
    Shape = 3    // a rounded box or ring drawn by the shader
};

struct QuadInstance {
    glm::vec3 center{0.0f};
    glm::vec3 axisX{0.0f}; // the full width along the quad's right
    glm::vec3 axisY{0.0f}; // the full height along the quad's up
    Color color;
    // Picture: the atlas cell (u0, v0, u1, v1), v0 the cell's top. Shape: corner
    // radius and border width as fractions of the short side (a border of 0 fills).
    glm::vec4 picture{0.0f};
    float kind = 0;
};

// A sprite's quad seen by a camera with the given right and up axes: facing the
// camera when billboarded, else lying in the object's x-z plane; tinted by its
// colour times its material's. picture is its entry in the sprite set, null for a
// name the set lacks (a plain quad).
QuadInstance SpriteQuad(const SpriteRenderer& sprite, const InterfaceSprite* picture, const glm::vec3& cameraRight,
                        const glm::vec3& cameraUp);

} // namespace GlGeometry
} // namespace Platform
