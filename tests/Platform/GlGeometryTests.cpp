/*
 * Checks the geometry that GlGeometry computes in plain memory: primitive meshes, trail ribbons
 * and sprite quads. The primitive tests feed a shape and a variant to BuildPrimitive and measure
 * the vertices and triangles that come back. The trail and sprite tests set up a small world with
 * one component, change it, and compare the vertices or quad built from its state with values
 * worked out by hand. In the trail tests the object must move before the frame runs, since the
 * ribbon is built from the points the trail has gathered by then.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/Backends/GlGeometry.h"
#include "Platform/Backends/GlInterfaceIcons.h"
#include "Platform/Rendering/Material.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/Rendering/TrailRenderer.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using GlGeometry::MeshData;

namespace {

// The variant goes straight to BuildPrimitive here, without the rounding through an integer key
// that the capsule and ring tests below include.
struct ShapeCase {
    PrimitiveShape shape;
    float variant;
    // The extent each mesh must reach on every axis (flat shapes have no height).
    glm::vec3 reach;
};

class GlGeometryShapes : public ::testing::TestWithParam<ShapeCase> {};

// Fills exactly the unit box, unit normals, no degenerate triangles, and every
// triangle wound counter-clockwise seen from the side its normals face, so
// back-face culling never eats a front face.
TEST_P(GlGeometryShapes, FillTheUnitBoxWoundOutwards) {
    const ShapeCase c = GetParam();
    const MeshData mesh = GlGeometry::BuildPrimitive(c.shape, c.variant);
    ASSERT_FALSE(mesh.indices.empty());
    // Fatal, because the triangle loop below reads three indices at a time and would run past the
    // end on a leftover one.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Keeps each vertex number within what an unsigned 16-bit index can hold.
    ASSERT_LT(mesh.vertices.size(), 65536u);
    // Starts inside out, so the first vertex replaces both bounds.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // Both sides are checked, so a mesh that is off centre fails even if its overall size is
    // right. For a flat shape the reach of 0 pins its height to the plane y = 0.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis], c.reach[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(low[axis], -c.reach[axis], 1e-4f) << "axis " << axis;
    }
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& d = mesh.vertices[mesh.indices[i + 2]];
        // The cross product points to the side from which a, b, d run counter-clockwise: with a at
        // the origin, b at (0, 0, 1) and d at (1, 0, 0) it is (0, 1, 0), facing up. Its length is
        // twice the triangle's area, so a value near zero means a collapsed triangle.
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << i / 3 << " is degenerate";
        // Adding the three normals compares the face with their general direction, since on a
        // curved surface they differ from corner to corner.
        EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
}

INSTANTIATE_TEST_SUITE_P(, GlGeometryShapes,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, 0, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Sphere, 0, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Capsule, 1, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Capsule, 3.5f, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Cylinder, 0, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Cone, 0, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Quad, 0, {0.5f, 0.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Disc, 0, {0.5f, 0.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Ring, 0.8f, {0.5f, 0.0f, 0.5f}}));

// A tall capsule keeps round caps once scaled to its size: every cap point is
// one radius from its cap's centre, and the normals there point away from it.
TEST(GlGeometry, CapsuleCapsStayRoundAtTheirSize) {
    // Width and depth must match for the caps to be round. With a radius of 0.3 the top cap's
    // centre lies at 2.1 / 2 - 0.3 = 0.75.
    const glm::vec3 size(0.6f, 2.1f, 0.6f);
    // Goes through the key and back, so whatever the integer key rounds away counts against the
    // tolerances below.
    const int key = GlGeometry::VariantKey(PrimitiveShape::Capsule, size, 0);
    const MeshData mesh =
        GlGeometry::BuildPrimitive(PrimitiveShape::Capsule, GlGeometry::VariantValue(PrimitiveShape::Capsule, key));
    const float radius = 0.3f;
    const glm::vec3 topCentre(0, size.y * 0.5f - radius, 0);
    int capPoints = 0;
    for (const auto& v : mesh.vertices) {
        const glm::vec3 world = v.position * size;
        // Leaves out the straight side and the rim where the cap begins; the small margin absorbs
        // rounding on that rim.
        if (world.y <= topCentre.y + 1e-4f) continue;
        ++capPoints;
        EXPECT_NEAR(glm::distance(world, topCentre), radius, 1e-3f);
        // World normal: the inverse-transpose of the scale.
        const glm::vec3 normal = glm::normalize(v.normal / size);
        // A cosine of 0.999 allows the normal to lean about 2.6 degrees from the true direction.
        EXPECT_GT(glm::dot(normal, glm::normalize(world - topCentre)), 0.999f);
    }
    // Without this the test would pass on a mesh with no points above the rim, as the loop would
    // then check nothing.
    EXPECT_GT(capPoints, 10);
}

TEST(GlGeometry, RingHolesFollowTheInnerRadius) {
    for (float inner : {0.0f, 0.5f, 0.8f}) {
        const int key = GlGeometry::VariantKey(PrimitiveShape::Ring, glm::vec3(1, 0, 1), inner);
        const MeshData mesh =
            GlGeometry::BuildPrimitive(PrimitiveShape::Ring, GlGeometry::VariantValue(PrimitiveShape::Ring, key));
        // Starts beyond the ring's outer edge at 0.5, so the vertices decide the result. An inner
        // radius of 0.8 is a share of that edge and gives a hole of 0.4; 0 closes the hole to the
        // centre.
        float nearest = 1;
        for (const auto& v : mesh.vertices) nearest = std::min(nearest, glm::length(v.position));
        EXPECT_NEAR(nearest, 0.5f * inner, 1e-3f) << "inner radius " << inner;
    }
}

// One object with a trail that can be walked along the x axis. No minimum distance and a lifetime
// of 10 let each emitting step leave a point that lasts through the test.
class GlGeometryTrails : public PlatformTests::PlatformWorld {
protected:
    GlGeometryTrails() {
        walker = Make("Walker");
        trail = walker->AddComponent<TrailRenderer>();
        trail->minVertexDistance = 0;
        trail->time = 10;
        trail->startWidth = 1;
        trail->endWidth = 0;
    }
    // Moves first, then runs the frame, so the trail sees the new position in that frame.
    void WalkTo(float x) {
        walker->transform()->SetPosition({x, 0, 0});
        Frame();
    }
    GameObject* walker = nullptr;
    TrailRenderer* trail = nullptr;
};

// A jump made while not emitting leaves two ribbons, nothing drawn across the gap.
TEST_F(GlGeometryTrails, RibbonsBreakWhereTheTrailBroke) {
    // Three points here and two after the jump make the five expected below; the stop at 20 leaves
    // none.
    for (float x : {0.0f, 1.0f, 2.0f}) WalkTo(x);
    trail->SetEmitting(false);
    WalkTo(20);
    trail->SetEmitting(true);
    for (float x : {21.0f, 22.0f}) WalkTo(x);
    ASSERT_EQ(trail->PointCount(), 5u);

    std::vector<GlGeometry::RibbonVertex> out;
    const glm::vec3 camera(0, 30, -10);
    const size_t added = GlGeometry::AppendTrailRibbon(*trail, Time::TimeSinceStart(), camera, Color{}, out);
    // 0-1, 1-2 and 21-22; the head already is where the object is.
    EXPECT_EQ(added, 3u * 6u);
    // The bounds are the points beside the gap, 2 and 21, moved into it by half the full width
    // plus a margin: 2 + 0.6 and 21 - 0.6.
    for (const auto& v : out) EXPECT_FALSE(v.position.x > 2.6f && v.position.x < 20.4f) << v.position.x;
    // Newest points are widest: the head's corners are half the start width from the line.
    float headHalfWidth = 0;
    // The trail runs along the x axis, so a corner's distance from it is the length of its y and z
    // parts.
    for (const auto& v : out)
        if (std::abs(v.position.x - 22.0f) < 1e-3f)
            headHalfWidth = std::max(headHalfWidth, glm::length(glm::vec2(v.position.y, v.position.z)));
    EXPECT_NEAR(headHalfWidth, 0.5f, 0.02f);
}

TEST_F(GlGeometryTrails, AStillTrailOrOneSeenEndOnAddsNothing) {
    std::vector<GlGeometry::RibbonVertex> out;
    EXPECT_EQ(GlGeometry::AppendTrailRibbon(*trail, Time::TimeSinceStart(), {0, 10, 0}, Color{}, out), 0u);
    // One segment along x, seen from a point on the same line. The view direction is parallel to
    // the ribbon, so there is no sideways direction to widen it in.
    WalkTo(0);
    WalkTo(1);
    // Looking straight along the ribbon from its end.
    EXPECT_EQ(GlGeometry::AppendTrailRibbon(*trail, Time::TimeSinceStart(), {-5, 0, 0}, Color{}, out), 0u);
    // The sum is enough, as a NaN or infinity in one part makes it non-finite. The checks above do
    // not stop the test, so vertices added by mistake are still looked at here.
    for (const auto& v : out) EXPECT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z));
}

// Sprites take their picture's place in the sprite set: a bitmap its atlas cell,
// a shape its corner and border, an unknown name nothing; billboards face the
// camera, ground sprites lie in their object's x-z plane, both at its scale.
class GlGeometrySprites : public PlatformTests::PlatformWorld {
protected:
    // Scale, size and offset are chosen so that a missed factor shows: the quad should be 2 by 1
    // and its centre 2 above the object. Sprite and material each dim a different channel, so
    // using just one of the two colours shows as well.
    GlGeometrySprites() {
        icons.Build(nullptr);
        holder = Make("Rune");
        holder->transform()->SetPosition({2, 0, 3});
        holder->transform()->SetLocalScale({2, 2, 2});
        sprite = holder->AddComponent<SpriteRenderer>();
        sprite->size = {1.0f, 0.5f};
        sprite->offset = {0, 1, 0};
        sprite->color = {1, 0.5f, 0.5f, 0.8f};
        sprite->SetSharedMaterial(std::make_shared<Material>("Tint", Color{0.5f, 1, 1, 1}));
    }
    // Hands on whatever Find returns, so names outside the set reach SpriteQuad too.
    GlGeometry::QuadInstance Quad(const std::string& name) const {
        return GlGeometry::SpriteQuad(*sprite, icons.Find(name), right, up);
    }
    static float Near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b); }

    GlInterfaceIcons icons;
    GameObject* holder = nullptr;
    SpriteRenderer* sprite = nullptr;
    // The camera's right is turned 45 degrees from the world's x axis, so a billboard laid along
    // the world axes would not match.
    const glm::vec3 right = glm::normalize(glm::vec3(1, 0, 1)), up = glm::vec3(0, 1, 0);
};

TEST_F(GlGeometrySprites, PicturesComeFromTheirPlaceInTheSpriteSet) {
    for (const char* name : {"rune_heal", "coin", "icon_skull"}) {
        const InterfaceSprite* cell = icons.Find(name);
        ASSERT_NE(cell, nullptr) << name;
        // For a bitmap, picture holds the cell's lower texture corner in x and y and its upper
        // corner in z and w.
        const auto q = Quad(name);
        EXPECT_EQ(q.kind, static_cast<float>(GlGeometry::QuadKind::Picture)) << name;
        EXPECT_EQ(q.picture, glm::vec4(cell->uvMin, cell->uvMax)) << name;
        // One cell of the atlas: an eighth of its width.
        EXPECT_NEAR((q.picture.z - q.picture.x) * static_cast<float>(icons.Width()),
                    static_cast<float>(GlInterfaceIcons::CellSize), 1.01f)
            << name;
    }
    EXPECT_NE(Quad("rune_heal").picture, Quad("rune_speed").picture);

    // Hides the outer struct of the same name within this test. For a shape, picture carries the
    // corner radius in x and the border in y instead of texture corners.
    struct ShapeCase {
        const char* name;
        float radius, border;
    };
    for (const ShapeCase c :
         {ShapeCase{"circle", 0.5f, 0.0f}, ShapeCase{"ring", 0.5f, 0.07f}, ShapeCase{"panel", 0.36f, 0.0f}}) {
        const auto q = Quad(c.name);
        EXPECT_EQ(q.kind, static_cast<float>(GlGeometry::QuadKind::Shape)) << c.name;
        EXPECT_NEAR(q.picture.x, c.radius, 1e-6f) << c.name;
        EXPECT_NEAR(q.picture.y, c.border, 1e-6f) << c.name;
    }
    for (const char* plain : {"", "no_such_sprite"})
        EXPECT_EQ(Quad(plain).kind, static_cast<float>(GlGeometry::QuadKind::Plain)) << "'" << plain << "'";
}

TEST_F(GlGeometrySprites, BillboardsFaceTheCameraAndGroundSpritesLieFlat) {
    auto q = Quad("ring");
    // The offset of 1 doubles with the object's scale: (2, 0, 3) plus (0, 2, 0).
    EXPECT_LT(Near(q.center, {2, 2, 3}), 1e-5f) << "the offset, scaled with its object";
    EXPECT_LT(Near(q.axisX, right * 2.0f), 1e-5f);
    EXPECT_LT(Near(q.axisY, up * 1.0f), 1e-5f);
    EXPECT_NEAR(q.color.r, 0.5f, 1e-6f) << "the sprite's colour times its material's";
    EXPECT_NEAR(q.color.g, 0.5f, 1e-6f);
    EXPECT_NEAR(q.color.a, 0.8f, 1e-6f);

    sprite->billboard = false;
    // A quarter turn about y takes x to -z and z to x. The camera axes passed in stay the same, so
    // a result that still followed them would fail.
    holder->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    q = Quad("ring");
    EXPECT_LT(Near(q.axisX, {0, 0, -2}), 1e-5f) << "the object's right, turned";
    EXPECT_LT(Near(q.axisY, {1, 0, 0}), 1e-5f) << "the object's forward";
}

} // namespace
