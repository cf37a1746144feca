/*
 * Builds the unit meshes of the primitive shapes, the triangles of trails and the quads of
 * sprites, keeping nothing between calls. BuildPrimitive puts each shape together from box faces,
 * a lathe grid around y and flat caps, and their triangles go through AddTriangle, which settles
 * the winding from the vertex normals. VariantKey and VariantValue turn a size into a small
 * integer and back into the variant BuildPrimitive takes. Trails and sprites read their components
 * afresh on each call and share only the colour helpers.
 */
#include "Platform/Backends/GlGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "Platform/Rendering/Material.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/Rendering/TrailRenderer.h"
#include "Platform/Transform.h"

namespace Platform::GlGeometry {

namespace {

constexpr float kPi = glm::pi<float>();
// Low enough for hundreds of units on a software rasteriser, round enough at phone size.
// Divisible by four, so every shape reaches its box on both horizontal axes.
constexpr int kSegments = 16;
// Bands from pole to pole. Keep it even: BuildCapsule gives half of them to each cap.
constexpr int kRings = 10;
// Interface shapes size their corners and borders in canvas units; in the scene a
// sprite's short side counts as this many of them.
constexpr float kShapeUnitsPerSide = 100.0f;

// The normal may have any nonzero length, which the cone and capsule rely on. Indices have 16
// bits; the largest mesh here, the capsule, has 12 x 17 = 204 vertices.
uint16_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
    mesh.vertices.push_back({position, glm::normalize(normal)});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

// Winds the triangle to face along its vertices' normals; drops degenerate ones
// (the poles of a sphere), which would only cost the rasteriser.
void AddTriangle(MeshData& mesh, uint16_t a, uint16_t b, uint16_t c) {
    const auto& va = mesh.vertices[a];
    const auto& vb = mesh.vertices[b];
    const auto& vc = mesh.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, face) < 1e-12f) return;
    // The winding follows the normals, so builders need not care about corner order. A cap facing
    // up arrives as centre, +X, then towards +Z; that cross product points down, so b and c are
    // swapped.
    const glm::vec3 outward = va.normal + vb.normal + vc.normal;
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Corners go round the edge, with a-c as the diagonal. Each half is tested on its own, so a quad
// pinched to a point at a pole still yields its one real triangle.
void AddQuad(MeshData& mesh, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

void BuildBox(MeshData& mesh) {
    // Faces share no vertices (24 in all), because each corner needs the normal of its own face to
    // keep the edges sharp.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            uint16_t corners[4];
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0.0f);
                p[axis] = 0.5f * sign;
                // k walks the edge of the face as AddQuad needs: (-,-), (+,-), (+,+), (-,+).
                p[u] = (k == 0 || k == 3) ? -0.5f : 0.5f;
                p[v] = (k < 2) ? -0.5f : 0.5f;
                corners[k] = AddVertex(mesh, p, n);
            }
            AddQuad(mesh, corners[0], corners[1], corners[2], corners[3]);
        }
    }
}

// A grid of rings x segments around y; point(theta in 0..1, phi in 0..1) gives position and normal.
template <class Point>
void BuildLathe(MeshData& mesh, int rings, Point point) {
    // Grid indices count from here, so a lathe can be added to a mesh that already has vertices.
    const auto base = static_cast<uint16_t>(mesh.vertices.size());
    // Both loops include their end: rings + 1 rows of 17 vertices. The last column repeats the
    // place of the first, so the index arithmetic below needs no wrap-around.
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= kSegments; ++s) {
            glm::vec3 p, n;
            point(static_cast<float>(r) / static_cast<float>(rings), static_cast<float>(s) / kSegments, p, n);
            AddVertex(mesh, p, n);
        }
    const int row = kSegments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // The vertex at row r, column s; i + row lies one ring further on. With base 0, r = 1
            // and s = 2 the quad is 19, 20, 37, 36.
            const auto i = static_cast<uint16_t>(base + r * row + s);
            AddQuad(mesh, i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + row + 1),
                    static_cast<uint16_t>(i + row));
        }
}

// A flat disc of radius 0.5 at height y, facing up or down; hole is the inner radius ratio.
void BuildCap(MeshData& mesh, float y, float facing, float hole = 0.0f) {
    const glm::vec3 n(0.0f, facing, 0.0f);
    if (hole <= 0.0f) {
        const uint16_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, n);
        uint16_t previous = 0;
        // 32 steps and 33 rim vertices: the last returns to the first one's angle and closes the
        // disc. The first pass only sets previous.
        for (int s = 0; s <= kSegments * 2; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / (kSegments * 2);
            const uint16_t i = AddVertex(mesh, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n);
            if (s > 0) AddTriangle(mesh, centre, previous, i);
            previous = i;
        }
        return;
    }
    uint16_t prevOuter = 0, prevInner = 0;
    // Each angle adds an outer and an inner vertex, and from the second angle on a quad joins them
    // to the pair before. A hole of 0.6 puts the inner edge at radius 0.3.
    for (int s = 0; s <= kSegments * 2; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / (kSegments * 2);
        const glm::vec2 dir(std::cos(a), std::sin(a));
        const uint16_t outer = AddVertex(mesh, {0.5f * dir.x, y, 0.5f * dir.y}, n);
        const uint16_t inner = AddVertex(mesh, {0.5f * hole * dir.x, y, 0.5f * hole * dir.y}, n);
        if (s > 0) AddQuad(mesh, prevOuter, outer, inner, prevInner);
        prevOuter = outer;
        prevInner = inner;
    }
}

void BuildSphere(MeshData& mesh) {
    BuildLathe(mesh, kRings, [](float t, float u, glm::vec3& p, glm::vec3& n) {
        // t = 0 is the +Y pole and t = 1 the -Y pole.
        const float theta = t * kPi, phi = u * 2.0f * kPi;
        n = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        p = 0.5f * n;
    });
}

void BuildCylinder(MeshData& mesh) {
    BuildLathe(mesh, 1, [](float t, float u, glm::vec3& p, glm::vec3& n) {
        const float phi = u * 2.0f * kPi;
        // The side's normals are level while the caps bring their own vertices facing up and down,
        // so the rim stays a hard edge.
        n = {std::cos(phi), 0.0f, std::sin(phi)};
        p = {0.5f * n.x, 0.5f - t, 0.5f * n.z};
    });
    BuildCap(mesh, 0.5f, 1.0f);
    BuildCap(mesh, -0.5f, -1.0f);
}

void BuildCone(MeshData& mesh) {
    // Radius 0.5 over height 1: the side's normal leans up by atan(0.5).
    BuildLathe(mesh, 1, [](float t, float u, glm::vec3& p, glm::vec3& n) {
        const float phi = u * 2.0f * kPi;
        n = {std::cos(phi), 0.5f, std::sin(phi)};
        // At the apex all the vertices of the row coincide but keep their own normals, so shading
        // still varies around the tip.
        const float radius = 0.5f * t;
        p = {radius * std::cos(phi), 0.5f - t, radius * std::sin(phi)};
    });
    BuildCap(mesh, -0.5f, -1.0f);
}

// heightOverDiameter k >= 1: caps of height 0.5 / k in unit space become round
// once the mesh is scaled by (d, k d, d); normals are those of the unit-space shape.
void BuildCapsule(MeshData& mesh, float k) {
    // With k = 2 the cap is 0.25 high; scaled by (d, 2d, d) that becomes 0.5d, equal to the
    // radius.
    const float cap = 0.5f / k;
    // The height at which a cap meets the straight side. It is 0 at k = 1, where the shape is a
    // sphere, and would turn negative below that.
    const float middle = 0.5f - cap;
    const int half = kRings / 2;
    BuildLathe(mesh, half * 2 + 1, [&](float t, float u, glm::vec3& p, glm::vec3& n) {
        // BuildLathe passes the ring as a fraction of the 11 bands; rounding recovers the whole
        // number despite float error.
        const int ring = static_cast<int>(std::lround(t * static_cast<float>(half * 2 + 1)));
        // Rings 0..half are the top cap, half+1..2*half+1 the bottom one; the band between is the side.
        const bool top = ring <= half;
        // Rings 5 and 6 both come out at 90 degrees and differ only in the sign of middle, which
        // makes the band between them the straight side.
        const float theta = top ? kPi * 0.5f * static_cast<float>(ring) / static_cast<float>(half)
                                : kPi * 0.5f * (1.0f + static_cast<float>(ring - half - 1) / static_cast<float>(half));
        const float phi = u * 2.0f * kPi;
        const glm::vec3 sphere{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        p = {0.5f * sphere.x, (top ? middle : -middle) + cap * sphere.y, 0.5f * sphere.z};
        // The unit-space cap is an ellipsoid squashed by k along y, so its normal has y stretched
        // by k. AddVertex normalises it.
        n = {sphere.x, k * sphere.y, sphere.z};
    });
}

} // namespace

MeshData BuildPrimitive(PrimitiveShape shape, float variant) {
    MeshData mesh;
    switch (shape) {
    case PrimitiveShape::Box:
        BuildBox(mesh);
        break;
    case PrimitiveShape::Sphere:
        BuildSphere(mesh);
        break;
    case PrimitiveShape::Capsule:
        // Below 1 the caps would overlap, so the default variant of 0 gives the k = 1 shape.
        BuildCapsule(mesh, std::clamp(variant, 1.0f, 64.0f));
        break;
    case PrimitiveShape::Cylinder:
        BuildCylinder(mesh);
        break;
    case PrimitiveShape::Cone:
        BuildCone(mesh);
        break;
    case PrimitiveShape::Quad: {
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        const uint16_t a = AddVertex(mesh, {-0.5f, 0.0f, -0.5f}, up);
        const uint16_t b = AddVertex(mesh, {0.5f, 0.0f, -0.5f}, up);
        const uint16_t c = AddVertex(mesh, {0.5f, 0.0f, 0.5f}, up);
        const uint16_t d = AddVertex(mesh, {-0.5f, 0.0f, 0.5f}, up);
        AddQuad(mesh, a, b, c, d);
        break;
    }
    case PrimitiveShape::Disc:
        BuildCap(mesh, 0.0f, 1.0f);
        break;
    case PrimitiveShape::Ring:
        // At most 0.99, which leaves a band 0.005 wide; 0 gives a full disc.
        BuildCap(mesh, 0.0f, 1.0f, std::clamp(variant, 0.0f, 0.99f));
        break;
    }
    return mesh;
}

int VariantKey(PrimitiveShape shape, const glm::vec3& size, float innerRadius) {
    switch (shape) {
    case PrimitiveShape::Ring:
        // Steps of 0.02: a radius of 0.625 gives 31.25, key 31, and comes back as 0.62. The limit
        // 0.99 rounds up to key 50, whose value of 1 BuildPrimitive clamps to 0.99 again.
        return static_cast<int>(std::lround(std::clamp(innerRadius, 0.0f, 0.99f) * 50.0f));
    case PrimitiveShape::Capsule: {
        // An uneven footprint counts with the mean of x and z; a zero one falls back to k = 1.
        const float diameter = 0.5f * (size.x + size.z);
        const float k = diameter > 0.0f ? size.y / diameter : 1.0f;
        // Quarter steps, keys 4 to 64: size (1, 2.1, 1) gives 8.4, key 8, and a mesh built for k =
        // 2.
        return static_cast<int>(std::lround(std::clamp(k, 1.0f, 16.0f) * 4.0f));
    }
    default:
        return 0;
    }
}

// Undoes VariantKey, so the factors 50 and 4 must match the ones there.
float VariantValue(PrimitiveShape shape, int key) {
    switch (shape) {
    case PrimitiveShape::Ring:
        return static_cast<float>(key) / 50.0f;
    case PrimitiveShape::Capsule:
        return static_cast<float>(key) / 4.0f;
    default:
        return 0.0f;
    }
}

namespace {

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A trail point whose age has already been turned into width and colour.
struct RibbonPoint {
    glm::vec3 position;
    float width;
    Color color;
};

} // namespace

size_t AppendTrailRibbon(const TrailRenderer& trail, double now, const glm::vec3& cameraPosition, const Color& tint,
                         std::vector<RibbonVertex>& out) {
    const size_t before = out.size();
    const size_t count = trail.PointCount();
    if (count == 0) return 0;
    // Keeps the division below finite when the trail's time is 0.
    const float life = std::max(trail.time, 1e-4f);
    auto at = [&](const glm::vec3& position, double time) {
        // Age as a share of the lifetime, subtracted in double so that a large clock value does
        // not swallow small ages. With time 2, a point 0.5 s old has t = 0.25; widths 1 to 0 then
        // give 0.75.
        const float t = std::clamp(static_cast<float>(now - time) / life, 0.0f, 1.0f);
        return RibbonPoint{position, trail.startWidth + (trail.endWidth - trail.startWidth) * t,
                           Multiply(Lerp(trail.startColor, trail.endColor, t), tint)};
    };
    auto segment = [&](const RibbonPoint& a, const RibbonPoint& b) {
        const glm::vec3 along = b.position - a.position;
        // Points less than 1e-5 apart give no usable direction.
        if (glm::dot(along, along) < 1e-10f) return;
        const glm::vec3 view = 0.5f * (a.position + b.position) - cameraPosition;
        // Perpendicular to both the segment and the line of sight, which turns the ribbon's flat
        // side to the camera.
        glm::vec3 side = glm::cross(along, view);
        const float length = glm::length(side);
        // Seen exactly end-on the ribbon has no width on screen.
        if (length < 1e-8f) return;
        side /= length;
        const glm::vec3 a0 = a.position - side * (0.5f * a.width), a1 = a.position + side * (0.5f * a.width);
        const glm::vec3 b0 = b.position - side * (0.5f * b.width), b1 = b.position + side * (0.5f * b.width);
        out.insert(out.end(), {RibbonVertex{a0, a.color}, RibbonVertex{b0, b.color}, RibbonVertex{b1, b.color},
                               RibbonVertex{a0, a.color}, RibbonVertex{b1, b.color}, RibbonVertex{a1, a.color}});
    };
    RibbonPoint previous = at(trail.Point(0).position, trail.Point(0).time);
    for (size_t i = 1; i < count; ++i) {
        const TrailPoint& p = trail.Point(i);
        const RibbonPoint current = at(p.position, p.time);
        // A point that starts a strip is not joined to the one before, yet still becomes previous,
        // so its strip grows from it.
        if (!p.startsStrip) segment(previous, current);
        previous = current;
    }
    // The newest strip runs on to where the object is now.
    if (trail.Emitting() && trail.transform()) segment(previous, at(trail.transform()->Position(), now));
    // Skipped segments add nothing. One strip of three points plus the live end, with none
    // skipped, gives 3 x 6 = 18.
    return out.size() - before;
}

QuadInstance SpriteQuad(const SpriteRenderer& sprite, const InterfaceSprite* picture, const glm::vec3& cameraRight,
                        const glm::vec3& cameraUp) {
    // The sprite must have a transform; it is used here without a test.
    const Transform* t = sprite.transform();
    const glm::vec3 scale = t->LossyScale();
    QuadInstance q;
    q.center = t->TransformPoint(sprite.offset);
    q.color = sprite.color;
    if (const MaterialRef material = sprite.SharedMaterial()) q.color = Multiply(q.color, material->color);
    if (sprite.billboard) {
        q.axisX = cameraRight * (sprite.size.x * scale.x);
        q.axisY = cameraUp * (sprite.size.y * scale.y);
    } else {
        q.axisX = t->Right() * (sprite.size.x * scale.x);
        // Lying flat, the quad's height runs along the object's forward axis, so it takes scale.z
        // where the billboard takes scale.y.
        q.axisY = t->Forward() * (sprite.size.y * scale.z);
    }
    // Without a picture, kind keeps its default 0, which is QuadKind::Plain.
    if (!picture) return q;
    if (picture->kind == InterfaceSprite::Kind::Bitmap) {
        q.kind = static_cast<float>(QuadKind::Picture);
        q.picture = {picture->uvMin.x, picture->uvMin.y, picture->uvMax.x, picture->uvMax.y};
    } else {
        q.kind = static_cast<float>(QuadKind::Shape);
        // A negative radius means fully rounded ends. Otherwise 20 becomes 0.2 of the short side,
        // and 80 is held at 0.5.
        const float radius = picture->radius < 0 ? 0.5f : std::min(picture->radius / kShapeUnitsPerSide, 0.5f);
        q.picture = {radius, std::max(picture->border, 0.0f) / kShapeUnitsPerSide, 0.0f, 0.0f};
    }
    return q;
}

} // namespace Platform::GlGeometry
