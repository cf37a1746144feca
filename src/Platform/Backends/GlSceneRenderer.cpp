/*
 * Renders the 3D scene with instancing, once per camera that has a target texture and then for the
 * main camera. For a view, Collect gathers meshes, trails and sprites, RenderView sorts them into
 * batches, ShadowPass fills the depth map from the light, and the opaque, transparent, trail and
 * quad passes follow in that order. The shadow and camera passes share one instance buffer and one
 * scratch vector, so the shadow draws must be issued before the camera's instances are uploaded.
 * Statistics add up over the views of a frame.
 */
#include "Platform/Backends/GlSceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Platform/Backends/GlGeometry.h"
#include "Platform/Backends/GlParticleSimulation.h"
#include "Platform/Backends/GlShader.h"
#include "Platform/Backends/GlTextures.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/Light.h"
#include "Platform/Rendering/Material.h"
#include "Platform/Rendering/MeshRenderer.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/Rendering/TrailRenderer.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"

namespace Platform {

namespace {

// ---- shaders -------------------------------------------------------------

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aNormal0;
layout(location = 7) in vec4 aNormal1;
layout(location = 8) in vec4 aNormal2;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// The normal is turned towards the viewer on back faces. Detail textures are projected along the
// normal's largest axis in world space, so they need no texture coordinates; noise of 0.5 in both
// scales gives 0.78 + 0.15 + 0.06 = 0.99 of the base colour. Points outside the shadow map count
// as lit, and surfaces turned from the light skip the lookup. The depth bias grows from 0.6 texels
// facing the light to 2.6 at a grazing angle. Ambient light blends from ground to sky as the
// normal turns from down to up.
constexpr const char* kMeshFragment = R"(#version 330 core
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform int uDetail;
uniform sampler2D uDetailMap;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowTexel;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamera;
out vec4 oColor;

vec2 Planar(vec3 n, vec3 p) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    return a.x >= a.z ? p.zy : p.xy;
}

float Shadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, uToLight), 0.0, 1.0);
    float reference = p.z - uShadowTexel * (0.6 + 2.0 * slope);
    // Four taps of the hardware's filtered 2 x 2 comparison, a texel and a half
    // apart: a soft edge some four texels wide for a quarter of a 4 x 4 kernel's cost.
    vec2 d = vec2(0.75 * uShadowTexel);
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), reference));
    sum += texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), reference));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), reference));
    sum += texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), reference));
    return sum * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = uColor.rgb;
    if (uDetail == 1) {
        vec2 uv = Planar(n, vWorld);
        float coarse = texture(uDetailMap, uv * 0.09).r;
        float fine = texture(uDetailMap, uv * 0.6).r;
        albedo *= 0.78 + 0.3 * coarse + 0.12 * fine;
    } else if (uDetail == 2) {
        float check = texture(uDetailMap, Planar(n, vWorld) * 0.5).r;
        albedo *= mix(0.86, 1.08, check);
    }
    float facing = dot(n, uToLight);
    float shadow = facing > 0.0 ? Shadow(n) : 0.0;
    float diffuse = max(facing, 0.0) * shadow;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCamera - vWorld);
    vec3 halfway = normalize(uToLight + toEye);
    float gloss = mix(8.0, 96.0, uSmoothness);
    float specular = pow(max(dot(n, halfway), 0.0), gloss) * uSmoothness * 0.6 * shadow;
    vec3 lit = albedo * (ambient + uLightColor * diffuse) + uLightColor * specular;
    oColor = vec4(lit + uEmission, uColor.a);
}
)";

// Uses the same attribute locations as the mesh shader for position (0) and model columns (2 to
// 5), so one vertex array per mesh serves both passes. The normal attributes are simply not read.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Depth is written without any help from the fragment shader, and the shadow framebuffer has no
// colour to write.
constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Corners run from -0.5 to 0.5, so the two axes span the quad's full width and height. A quad 2 by
// 1 units gets vBox = (2, 1), and the lower limit on the divisor covers quads without size.
constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in vec3 aAxisX;
layout(location = 3) in vec3 aAxisY;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aPicture;
layout(location = 6) in float aKind;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
flat out vec4 vPicture;
flat out int vKind;
flat out vec2 vBox;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vPicture = aPicture;
    vKind = int(aKind + 0.5);
    // The quad's sides in units of its short side, for shapes.
    vec2 sides = vec2(length(aAxisX), length(aAxisY));
    vBox = sides / max(min(sides.x, sides.y), 1e-6);
    gl_Position = uViewProjection * vec4(aCenter + aAxisX * aCorner.x + aAxisY * aCorner.y, 1.0);
}
)";

// Kind 1 is a round dot, solid to 0.55 of its radius and faded out at the rim. Kind 2 samples the
// atlas with v flipped, since the corner's y points up while v = 0 is the atlas' top row. Kind 3
// is a rounded rectangle from a distance function, with radius and ring width in units of the
// short side and edges smoothed over about a pixel. Other kinds stay plain colour. Nearly
// invisible pixels are dropped.
constexpr const char* kQuadFragment = R"(#version 330 core
precision highp float;
in vec2 vCorner;
in vec4 vColor;
flat in vec4 vPicture;
flat in int vKind;
flat in vec2 vBox;
uniform sampler2D uSprites;
out vec4 oColor;
void main() {
    vec4 c = vColor;
    if (vKind == 1) {
        c.a *= 1.0 - smoothstep(0.55, 1.0, length(vCorner) * 2.0);
    } else if (vKind == 2) {
        // The atlas is premultiplied; blending here takes straight colour.
        vec4 t = texture(uSprites, mix(vPicture.xy, vPicture.zw, vec2(vCorner.x + 0.5, 0.5 - vCorner.y)));
        c.rgb *= t.rgb / max(t.a, 1.0 / 255.0);
        c.a *= t.a;
    } else if (vKind == 3) {
        vec2 q = abs(vCorner * vBox) - (vBox * 0.5 - vPicture.x);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vPicture.x;
        float aa = max(fwidth(d), 1e-4);
        float cover = clamp(0.5 - d / aa, 0.0, 1.0);
        if (vPicture.y > 0.0) cover *= clamp(0.5 + (d + vPicture.y) / aa, 0.0, 1.0);
        c.a *= cover;
    }
    if (c.a < 0.004) discard;
    oColor = c;
}
)";

// Ribbon vertices are already in world space, so there is no model matrix here.
constexpr const char* kRibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kRibbonFragment = R"(#version 330 core
precision highp float;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// ---- scene constants -----------------------------------------------------

const glm::vec3 kSky(0.5f, 0.54f, 0.6f);
// Ambient light for surfaces facing straight down; one facing sideways gets an even mix of this
// and kSky.
const glm::vec3 kGroundBounce(0.32f, 0.3f, 0.27f);
// Shadows reach this far from the camera's view of the ground.
constexpr float kShadowReach = 60.0f;
// How tall what stands on the ground may be and still shade the ground in view.
constexpr float kCasterHeight = 4.0f;
// The light's eye sits this far back along its rays from the ground in view.
constexpr float kLightBack = 60.0f;
// Parts smaller than this (eyes, buckles) leave no shadow worth its cost.
constexpr float kSmallestCaster = 0.12f;

// One instance as the vertex shaders read it: the model matrix by columns, then the three columns
// of the normal matrix padded to four floats. The shaders ignore the padding, which carries the
// bounding radius for ShadowPass to use.
struct MeshInstance {
    float model[16];
    float normal[12];
};
// PointInstances computes its attribute offsets from this exact layout of 112 bytes, so padding or
// a new field must not slip in unnoticed.
static_assert(sizeof(MeshInstance) == 28 * sizeof(float));

using GlGeometry::QuadInstance;
using GlGeometry::QuadKind;

// Geometry on the GPU for one shape and variant. It is a plain value that frees nothing when
// copied or destroyed; Impl's destructor deletes the handles.
struct GpuMesh {
    PrimitiveShape shape;
    int variant;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

// One thing to draw this view: where its instance data sits and how it batches.
struct MeshItem {
    // An index into meshes, not a pointer, because meshes may grow while items are still being
    // collected.
    uint32_t mesh;
    const Material* material;
    // Index into instances, which is filled in step with items.
    uint32_t instance;
    // From the camera to the model's origin; the transparent items are sorted by it.
    float distance;
    bool castsShadow;
    // Items out of view are kept, because their shadows can still fall into it.
    bool inView;
};

// A point p is on the inner side when dot(normal, p) + d is not negative.
struct Plane {
    glm::vec3 normal;
    float d;
};

// A point is in view when each of its clip coordinates x, y and z lies between -w and w. Written
// out, those six conditions are sums and differences of the matrix rows, which gives left, right,
// bottom, top, near and far planes in world space.
std::array<Plane, 6> FrustumPlanes(const glm::mat4& m) {
    std::array<Plane, 6> planes{};
    const glm::vec4 rows[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    const glm::vec4 raw[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                              rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (int i = 0; i < 6; ++i) {
        // Dividing by the normal's length makes d and the plane distances real world units, which
        // SphereInside needs to compare them with a radius.
        const float length = glm::length(glm::vec3(raw[i]));
        planes[static_cast<size_t>(i)] = {glm::vec3(raw[i]) / length, raw[i].w / length};
    }
    return planes;
}

// A sphere is rejected when it lies wholly behind one plane. Near a frustum corner one that is
// just outside may still pass, which costs a draw but loses nothing visible.
bool SphereInside(const std::array<Plane, 6>& planes, const glm::vec3& center, float radius) {
    for (const Plane& p : planes)
        if (glm::dot(p.normal, center) + p.d < -radius) return false;
    return true;
}

glm::mat4 Projection(const Camera& camera, float aspect) {
    const glm::mat4 perspective =
        glm::perspective(glm::radians(camera.FieldOfView()), aspect, camera.NearClipPlane(), camera.FarClipPlane());
    const float s = camera.ProjectionScale();
    // The scale is applied after the perspective and touches just x and y, so a value of 2 doubles
    // the picture's size about its centre and leaves depth as it was.
    return glm::scale(glm::mat4(1.0f), glm::vec3(s, s, 1.0f)) * perspective;
}

// The primitive's own matrix, flat shapes given a unit height so their normals survive.
glm::mat4 PrimitiveMatrix(const MeshRenderer& mesh) {
    glm::vec3 size = mesh.Size();
    if (IsFlat(mesh.Shape())) size.y = 1.0f;
    // Read from right to left: the shape is sized first, then rotated, then moved to its offset.
    // Another order would skew rotated shapes or scale their offset.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), mesh.Offset()) * glm::mat4_cast(mesh.Rotation());
    return glm::scale(m, size);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Adds smooth random lattices of 4, 8, 16 and 32 cells across the image, each weighted half as
// much as the one before. All of them divide the image into whole cells, so it repeats without a
// seam.
std::vector<uint8_t> NoiseTexels(int size) {
    // Tileable value noise of three octaves.
    auto lattice = [](int x, int y, int period) {
        // Wraps lattice coordinates, also negative ones, so the cell past the last edge uses the
        // values of the first; this is what makes the image tile.
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
        // A hash of the wrapped coordinates stands in for a random table. It relies on unsigned
        // overflow, which is well defined, and gives the same picture in each run.
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    std::vector<uint8_t> texels(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float value = 0, weight = 0, amplitude = 1;
            for (int period = 4; period <= 32; period *= 2) {
                const float fx = static_cast<float>(x) * static_cast<float>(period) / static_cast<float>(size);
                const float fy = static_cast<float>(y) * static_cast<float>(period) / static_cast<float>(size);
                const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                // Smoothing the weights gives them zero slope at the lattice points, so the cell
                // borders do not show as creases.
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                const float a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
                const float c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
                // Blends the four surrounding lattice values, first along x for both rows, then
                // along y.
                value += amplitude * ((a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty);
                weight += amplitude;
                amplitude *= 0.5f;
            }
            // Dividing by the summed weights, 1.875 in all, brings the value back to 0 to 1, so
            // the rounded result fits a byte.
            texels[static_cast<size_t>(y * size + x)] = static_cast<uint8_t>(std::lround(value / weight * 255.0f));
        }
    return texels;
}

// Two by two squares: a texel is white when it lies in exactly one of the left half and the first
// half of the rows. The mesh shader scales positions by 0.5, so the image covers two world units
// and a square is one unit wide.
std::vector<uint8_t> CheckerTexels(int size) {
    std::vector<uint8_t> texels(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texels[static_cast<size_t>(y * size + x)] = ((x < size / 2) != (y < size / 2)) ? 255 : 0;
    return texels;
}

// Repeating wrap lets world positions serve directly as texture coordinates, and the mips keep
// distant ground from flickering. The single channel arrives in red, where the mesh shader reads
// it.
GLuint MakeDetailTexture(const std::vector<uint8_t>& texels, int size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

} // namespace

// ---- the renderer --------------------------------------------------------

struct GlSceneRenderer::Impl {
    // Create stores and clamps these before Init runs, and Init sizes the shadow map from them.
    GlSceneRendererOptions options;
    // Zeroed at the start of Render, then added to by each view.
    SceneRenderStats stats;

    GLuint meshProgram = 0, shadowProgram = 0, quadProgram = 0, ribbonProgram = 0;
    struct {
        // Init fills this struct by position, so the order here and the order of the lookups there
        // have to match.
        GLint viewProjection, shadowMatrix, color, emission, smoothness, detail, detailMap, shadowMap, shadows,
            shadowTexel, toLight, lightColor, sky, ground, camera;
    } mesh{};
    GLint shadowViewProjection = -1, quadViewProjection = -1, quadSprites = -1, ribbonViewProjection = -1;

    // Entries are added on first use and not removed before destruction, so a mesh index stays
    // valid.
    std::vector<GpuMesh> meshes;
    // Shared by all mesh vertex arrays and refilled for the shadow casters and again for the
    // camera passes.
    GLuint instanceBuffer = 0;
    GLuint quadVao = 0, quadCorners = 0, quadInstances = 0;
    GLuint ribbonVao = 0, ribbonBuffer = 0;
    // Both stay zero when shadows are switched off or the driver refuses the framebuffer;
    // ShadowPass tests for that.
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    GLuint noiseTexture = 0, checkerTexture = 0;

    GlParticleSimulation particles;

    // The sprite set scene sprites name (copied from the interface's), and its atlas.
    struct NamedSprite {
        std::string name;
        InterfaceSprite sprite;
    };
    std::vector<NamedSprite> spriteSet; // sorted by name
    // Belongs to whoever called SetSpriteAtlas; the destructor here leaves it alone.
    GLuint spriteTexture = 0;
    std::vector<std::string> unknownSprites; // named once in the log each
    // Used for meshes without a material. As all of them point at this one object, they still
    // batch together.
    Material missing{"missing", Color{0.8f, 0.8f, 0.8f, 1.0f}};

    // Per-view scratch, kept between frames so steady frames do not allocate.
    std::vector<MeshItem> items;
    // In the order of collection. The draw passes copy entries into upload in batch order, so that
    // a run of equal items is contiguous in the buffer.
    std::vector<MeshInstance> instances;
    // Indices into items, rebuilt for each view.
    std::vector<uint32_t> opaque, casters, transparent;
    std::vector<MeshInstance> upload;
    // Borrowed pointers, good for the view being drawn; Collect clears them at the start of the
    // next.
    std::vector<const TrailRenderer*> trails;
    std::vector<const SpriteRenderer*> sprites;
    std::vector<GlGeometry::RibbonVertex> ribbon;
    std::vector<QuadInstance> quads;

    ~Impl();
    bool Init(std::string& error);
    uint32_t MeshFor(const MeshRenderer& renderer);
    void Collect(const Camera& camera, const std::array<Plane, 6>& frustum, const glm::vec3& cameraPosition);
    bool ShadowPass(const glm::mat4& lightViewProjection, const glm::mat4& lightView, const glm::vec2& low,
                    const glm::vec2& high, float nearDepth, float farDepth);
    void DrawRuns(const std::vector<uint32_t>& order, size_t base, bool bindMaterials);
    void SetMaterial(const Material& material);
    void RenderView(const Camera& camera, int width, int height, GLint framebuffer);
    void PointInstances(size_t firstInstance) const;
    const InterfaceSprite* FindSprite(const std::string& name);
};

// GL ignores deletes of handle zero, so this also works after an Init that stopped halfway. The
// context has to be current.
GlSceneRenderer::Impl::~Impl() {
    for (GpuMesh& m : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    const GLuint buffers[] = {instanceBuffer, quadCorners, quadInstances, ribbonBuffer};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {quadVao, ribbonVao};
    glDeleteVertexArrays(2, arrays);
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    const GLuint textures[] = {shadowTexture, noiseTexture, checkerTexture};
    glDeleteTextures(3, textures);
    for (GLuint p : {meshProgram, shadowProgram, quadProgram, ribbonProgram})
        if (p) glDeleteProgram(p);
}

// Returns false with the reason in error at the first program that fails; objects made up to then
// are released by the destructor.
bool GlSceneRenderer::Impl::Init(std::string& error) {
    meshProgram = Gl::LinkProgram("scene mesh", kMeshVertex, kMeshFragment, error);
    if (!meshProgram) return false;
    shadowProgram = Gl::LinkProgram("scene shadow", kShadowVertex, kShadowFragment, error);
    if (!shadowProgram) return false;
    quadProgram = Gl::LinkProgram("scene quads", kQuadVertex, kQuadFragment, error);
    if (!quadProgram) return false;
    ribbonProgram = Gl::LinkProgram("scene trails", kRibbonVertex, kRibbonFragment, error);
    if (!ribbonProgram) return false;

    const GLuint p = meshProgram;
    // Filled by position, in the order in which the struct declares its members.
    mesh = {Gl::Uniform(p, "uViewProjection"),
            Gl::Uniform(p, "uShadowMatrix"),
            Gl::Uniform(p, "uColor"),
            Gl::Uniform(p, "uEmission"),
            Gl::Uniform(p, "uSmoothness"),
            Gl::Uniform(p, "uDetail"),
            Gl::Uniform(p, "uDetailMap"),
            Gl::Uniform(p, "uShadowMap"),
            Gl::Uniform(p, "uShadows"),
            Gl::Uniform(p, "uShadowTexel"),
            Gl::Uniform(p, "uToLight"),
            Gl::Uniform(p, "uLightColor"),
            Gl::Uniform(p, "uSky"),
            Gl::Uniform(p, "uGround"),
            Gl::Uniform(p, "uCamera")};
    shadowViewProjection = Gl::Uniform(shadowProgram, "uLightViewProjection");
    quadViewProjection = Gl::Uniform(quadProgram, "uViewProjection");
    quadSprites = Gl::Uniform(quadProgram, "uSprites");
    ribbonViewProjection = Gl::Uniform(ribbonProgram, "uViewProjection");

    glGenBuffers(1, &instanceBuffer);

    // Quads: four corners, the rest per instance.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadCorners);
    glBindBuffer(GL_ARRAY_BUFFER, quadCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The corners keep the default divisor of zero and so advance per vertex, while the attributes
    // below advance per quad.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &quadInstances);
    glBindBuffer(GL_ARRAY_BUFFER, quadInstances);
    const auto stride = static_cast<GLsizei>(sizeof(QuadInstance));
    const size_t offsets[] = {offsetof(QuadInstance, center),  offsetof(QuadInstance, axisX),
                              offsetof(QuadInstance, axisY),   offsetof(QuadInstance, color),
                              offsetof(QuadInstance, picture), offsetof(QuadInstance, kind)};
    // Float counts for shader locations 1 to 6, in the same order as offsets: centre, two axes,
    // colour, picture and kind. A change to the quad shader's inputs has to be made in both
    // arrays.
    const GLint widths[] = {3, 3, 3, 4, 4, 1};
    for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a + 1);
        glVertexAttribPointer(a + 1, widths[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsets[a]));
        glVertexAttribDivisor(a + 1, 1);
    }

    glGenVertexArrays(1, &ribbonVao);
    glBindVertexArray(ribbonVao);
    glGenBuffers(1, &ribbonBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer);
    const auto ribbonStride = static_cast<GLsizei>(sizeof(GlGeometry::RibbonVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ribbonStride,
                          reinterpret_cast<const void*>(offsetof(GlGeometry::RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ribbonStride,
                          reinterpret_cast<const void*>(offsetof(GlGeometry::RibbonVertex, color)));
    glBindVertexArray(0);

    noiseTexture = MakeDetailTexture(NoiseTexels(128), 128);
    checkerTexture = MakeDetailTexture(CheckerTexels(64), 64);

    // A size of zero leaves the framebuffer unmade, which switches shadows off for the renderer's
    // life.
    if (options.shadowMapSize > 0) {
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, options.shadowMapSize, options.shadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // With comparison switched on, linear filtering blends the results of four depth tests
        // rather than four depths, which gives the shader its soft edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The shader samples this map through sampler2DShadow, which needs the compare mode. A
        // lookup gives 1, meaning lit, where the reference depth is no farther than the stored
        // one.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has no colour attachment, so drawing and reading colour are switched off
        // before its completeness is checked.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            // A driver without depth-texture framebuffers still draws the scene, unshadowed.
            glDeleteFramebuffers(1, &shadowFramebuffer);
            glDeleteTextures(1, &shadowTexture);
            shadowFramebuffer = shadowTexture = 0;
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "the scene renderer's GL objects could not be made (GL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

// Finds the mesh by a plain search, as there are few distinct shapes and variants. The variant key
// comes from shape, size and inner radius, so renderers that share a key share geometry and can be
// drawn together.
uint32_t GlSceneRenderer::Impl::MeshFor(const MeshRenderer& renderer) {
    const PrimitiveShape shape = renderer.Shape();
    const int variant = GlGeometry::VariantKey(shape, renderer.Size(), renderer.InnerRadius());
    for (size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].shape == shape && meshes[i].variant == variant) return static_cast<uint32_t>(i);

    // First use of this shape: generated once, kept for the renderer's life.
    const GlGeometry::MeshData data = GlGeometry::BuildPrimitive(shape, GlGeometry::VariantValue(shape, variant));
    GpuMesh m{shape, variant};
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(GlGeometry::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GlGeometry::MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlGeometry::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlGeometry::MeshVertex, normal)));
    glGenBuffers(1, &m.indices);
    // Bound while the vertex array is, so the array remembers it and DrawRuns needs no index
    // buffer bind of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    // Indices are 16 bits wide, matching the GL_UNSIGNED_SHORT in DrawRuns.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    // Locations 2 to 8 are the instance data. They are enabled here without pointers, which
    // PointInstances must set before each draw.
    for (GLuint a = 2; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that later buffer calls cannot change this vertex array.
    glBindVertexArray(0);
    meshes.push_back(m);
    return static_cast<uint32_t>(meshes.size() - 1);
}

void GlSceneRenderer::Impl::PointInstances(size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const size_t base = firstInstance * sizeof(MeshInstance);
    for (GLuint a = 0; a < 4; ++a)
        glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
    for (GLuint a = 0; a < 3; ++a)
        glVertexAttribPointer(6 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + (16 + a * 4) * sizeof(float)));
}

// Fills the scratch lists with what this camera may show. Meshes outside the frustum are marked,
// not dropped, so that they can still cast shadows into view; trails and sprites are taken without
// a frustum test.
void GlSceneRenderer::Impl::Collect(const Camera& camera, const std::array<Plane, 6>& frustum,
                                    const glm::vec3& cameraPosition) {
    items.clear();
    instances.clear();
    trails.clear();
    sprites.clear();
    for (Renderer* renderer : Renderer::Enabled()) {
        if (!renderer->IsVisible() || !renderer->gameObject()) continue;
        if (!camera.SeesLayer(renderer->gameObject()->Layer())) continue;
        if (const auto* m = dynamic_cast<const MeshRenderer*>(renderer)) {
            const glm::mat4 model = m->transform()->LocalToWorldMatrix() * PrimitiveMatrix(*m);
            // The upper 3 by 3 part holds rotation and scale, all that matters for normals and
            // extent.
            const glm::mat3 linear(model);
            // A part scaled to nothing (a pop-in tween at its start) has no surface to draw.
            if (std::abs(glm::determinant(linear)) < 1e-12f) continue;
            // The inverse transpose keeps normals at right angles to surfaces under uneven
            // scaling. The determinant test above is what makes the inverse possible.
            const glm::mat3 normal = glm::transpose(glm::inverse(linear));
            const glm::vec3 center(model[3]);
            // Half the diagonal of the unit box after scaling: sides of 3, 4 and 12 give half of
            // 13, so 6.5. It serves view culling, the test for small casters and the light's box
            // test.
            const float radius = 0.5f * std::sqrt(glm::dot(linear[0], linear[0]) + glm::dot(linear[1], linear[1]) +
                                                  glm::dot(linear[2], linear[2]));
            // Just the first material is used.
            const Material* material = m->SharedMaterials().empty() ? nullptr : m->SharedMaterials().front().get();
            MeshInstance instance;
            std::memcpy(instance.model, glm::value_ptr(model), sizeof(instance.model));
            for (int c = 0; c < 3; ++c) {
                instance.normal[c * 4 + 0] = normal[c].x;
                instance.normal[c * 4 + 1] = normal[c].y;
                instance.normal[c * 4 + 2] = normal[c].z;
                // ShadowPass reads the radius back from the first of these spare slots.
                instance.normal[c * 4 + 3] = radius;
            }
            // The instance number is taken before the push below, so it is the position the new
            // entry is about to get. MeshFor may create and upload geometry here.
            items.push_back({MeshFor(*m), material ? material : &missing, static_cast<uint32_t>(instances.size()),
                             glm::distance(center, cameraPosition), m->CastsShadows() && radius >= kSmallestCaster,
                             SphereInside(frustum, center, radius)});
            instances.push_back(instance);
        } else if (const auto* t = dynamic_cast<const TrailRenderer*>(renderer)) {
            trails.push_back(t);
        } else if (const auto* s = dynamic_cast<const SpriteRenderer*>(renderer)) {
            sprites.push_back(s);
        }
    }
}

// Returns null for an empty name, before an atlas is set and for unknown names. The pointer leads
// into spriteSet and holds until SetSpriteAtlas replaces the set.
const InterfaceSprite* GlSceneRenderer::Impl::FindSprite(const std::string& name) {
    if (name.empty() || !spriteTexture) return nullptr;
    const auto it = std::lower_bound(spriteSet.begin(), spriteSet.end(), name,
                                     [](const NamedSprite& e, const std::string& n) { return e.name < n; });
    if (it != spriteSet.end() && it->name == name) return &it->sprite;
    // Remembers names already reported, so a sprite missing in each frame does not flood the log.
    if (std::find(unknownSprites.begin(), unknownSprites.end(), name) == unknownSprites.end()) {
        unknownSprites.push_back(name);
        Log::Warning("scene sprite '", name, "' is not in the sprite set; drawn as a plain quad");
    }
    return nullptr;
}

// Writes to the program in use, which must be the mesh program. The detail texture goes to unit 0;
// a plain material leaves the old one bound, as the shader then does not sample it.
void GlSceneRenderer::Impl::SetMaterial(const Material& material) {
    const Color& c = material.color;
    glUniform4f(mesh.color, c.r, c.g, c.b, c.a);
    glUniform3f(mesh.emission, material.emission.r, material.emission.g, material.emission.b);
    // Smoothness sets the exponent and strength of the highlight, so values outside 0 to 1 would
    // take the shader out of its intended range.
    glUniform1f(mesh.smoothness, std::clamp(material.smoothness, 0.0f, 1.0f));
    const int detail = material.texture == MaterialTexture::Noise     ? 1
                       : material.texture == MaterialTexture::Checker ? 2
                                                                      : 0;
    glUniform1i(mesh.detail, detail);
    if (detail) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, detail == 1 ? noiseTexture : checkerTexture);
    }
}

// Draws order (indices into items, whose instance data was uploaded from base on)
// as instanced runs of equal mesh (and material, when bindMaterials).
void GlSceneRenderer::Impl::DrawRuns(const std::vector<uint32_t>& order, size_t base, bool bindMaterials) {
    // Null at first, so the first run in a pass with materials sets its uniforms.
    const Material* bound = nullptr;
    size_t i = 0;
    while (i < order.size()) {
        const MeshItem& first = items[order[i]];
        size_t end = i + 1;
        // Extends the run while neighbours match, so the order decides the number of calls: meshes
        // A, A, B make two, but A, B, A make three.
        while (end < order.size() && items[order[end]].mesh == first.mesh &&
               (!bindMaterials || items[order[end]].material == first.material))
            ++end;
        // Neighbouring runs that differ just in mesh keep the material already set.
        if (bindMaterials && first.material != bound) {
            SetMaterial(*first.material);
            bound = first.material;
        }
        const GpuMesh& m = meshes[first.mesh];
        glBindVertexArray(m.vao);
        // The buffer was filled in the same sequence as order, so the run's first instance sits at
        // base + i.
        PointInstances(base + i);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(end - i));
        ++stats.drawCalls;
        if (!bindMaterials) ++stats.shadowDrawCalls;
        i = end;
    }
}

// Draws one camera's view into the given framebuffer, which the caller has already cleared where
// needed. The steps depend on their order: batches come from the collected items, the shadow map
// must exist before lit surfaces sample it, and blended passes come after the opaque depth is
// complete.
void GlSceneRenderer::Impl::RenderView(const Camera& camera, int width, int height, GLint framebuffer) {
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 projection = Projection(camera, static_cast<float>(width) / static_cast<float>(height));
    const glm::mat4 viewProjection = projection * view;
    const glm::vec3 eye = camera.transform()->Position();
    const auto frustum = FrustumPlanes(viewProjection);
    // Everything below works on the lists this fills.
    Collect(camera, frustum, eye);
    ++stats.cameras;

    // Batches: opaque by (mesh, material); shadow casters by mesh; transparent far to near.
    opaque.clear();
    casters.clear();
    transparent.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        const MeshItem& item = items[i];
        if (item.material->transparent) {
            if (item.inView) transparent.push_back(i);
            // Transparent items skip the caster list as well, so they throw no shadow.
            continue;
        }
        if (item.inView) opaque.push_back(i);
        // Tested without inView, because something behind the camera can shade ground in front of
        // it.
        if (item.castsShadow) casters.push_back(i);
    }
    std::sort(opaque.begin(), opaque.end(), [this](uint32_t a, uint32_t b) {
        const MeshItem &x = items[a], &y = items[b];
        // Material comes first because DrawRuns can then skip its uniforms when just the mesh
        // changes. The order of the addresses means nothing; it merely brings equal ones together.
        if (x.material != y.material) return x.material < y.material;
        return x.mesh < y.mesh;
    });
    std::sort(casters.begin(), casters.end(), [this](uint32_t a, uint32_t b) { return items[a].mesh < items[b].mesh; });
    // Blending is right when farther surfaces are drawn first, so this order is kept even where it
    // breaks up runs.
    std::sort(transparent.begin(), transparent.end(),
              [this](uint32_t a, uint32_t b) { return items[a].distance > items[b].distance; });

    // The light's box: the ground the camera sees (out to the shadow reach) and what
    // may stand on it, bounded in the light's own axes, reaching back towards the
    // light for anything taller.
    {
        const glm::mat4 inverse = glm::inverse(viewProjection);
        const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        std::array<glm::vec3, 8> hull{};
        glm::vec3 focus(0.0f);
        for (size_t c = 0; c < 4; ++c) {
            // Takes each screen corner back into the world at the near and far plane, giving the
            // ray along which the camera sees that corner.
            const glm::vec4 a = inverse * glm::vec4(corners[c], -1, 1), b = inverse * glm::vec4(corners[c], 1, 1);
            const glm::vec3 from = glm::vec3(a) / a.w, to = glm::vec3(b) / b.w;
            const glm::vec3 direction = glm::normalize(to - from);
            float t = kShadowReach;
            // A ray heading down stops where it meets the ground at y = 0: from height 10 with a
            // slope of -0.5 that is 20 units on. Level or rising rays would not meet it, so they
            // keep the full shadow reach of 60.
            if (direction.y < -1e-3f) t = std::min(t, -from.y / direction.y);
            hull[c] = from + direction * std::max(t, 0.0f);
            // Ends that are still above ground after the full reach are dropped onto it, so the
            // box includes the ground below them.
            hull[c].y = std::min(hull[c].y, 0.0f);
            hull[c + 4] = hull[c] + glm::vec3(0.0f, kCasterHeight, 0.0f);
            // The average of the four ground points, which the light's eye looks at.
            focus += hull[c] * 0.25f;
        }
        // The scene's sun, or the built-in one where the scene has none.
        const Light* sun = Light::Main();
        // The way the light travels, from the sun to the scene; the shader is given its opposite.
        const glm::vec3 lightTravel = sun ? sun->Direction() : Light::DefaultDirection();
        const Color& c = Light::DefaultColor;
        const glm::vec3 lightColor = sun ? sun->Radiance() : glm::vec3(c.r, c.g, c.b);
        // For a light straight overhead the usual up vector would be parallel to the view
        // direction and lookAt would break down, so z takes its place.
        const glm::vec3 lightUp = std::abs(lightTravel.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::mat4 lightView = glm::lookAt(focus - lightTravel * kLightBack, focus, lightUp);
        // Starts inverted, so the first hull point sets both bounds.
        glm::vec3 low(1e30f), high(-1e30f);
        for (const glm::vec3& p : hull) {
            const glm::vec3 q(lightView * glm::vec4(p, 1.0f));
            low = glm::min(low, q);
            high = glm::max(high, q);
        }
        // Whole-unit sizes and texel-snapped corners keep the shadow edges still
        // while the camera glides.
        glm::vec2 size = glm::ceil(glm::vec2(high) - glm::vec2(low) + 1.0f);
        // The box is widened by one unit, rounded up, and begins half a unit early. An extent from
        // -10.2 to 9.9 becomes 22 wide, since 20.1 + 1 rounds up to 22, and starts at -10.7.
        glm::vec2 corner = glm::vec2(low) - 0.5f;
        if (options.shadowMapSize > 0) {
            // Moving the corner in whole texels makes a fixed point fall on the same spot within
            // its texel as the camera moves. With 22 units over 2048 texels a step is about 0.011
            // units.
            const glm::vec2 texel = size / static_cast<float>(options.shadowMapSize);
            corner = glm::floor(corner / texel) * texel;
        }
        // The light looks along its negative z, so the smallest z is the farthest point. The near
        // plane stays close to the light's eye, which leaves room for tall casters above the hull.
        const float nearDepth = 0.1f, farDepth = -low.z + 1.0f;
        const glm::mat4 lightProjection =
            glm::ortho(corner.x, corner.x + size.x, corner.y, corner.y + size.y, nearDepth, farDepth);
        const glm::mat4 lightViewProjection = lightProjection * lightView;

        // False when the sun casts no shadows, when there is no shadow map or when no caster
        // reaches the light's box; the shader then treats all points as unshadowed.
        const bool shadowed = (!sun || sun->shadows) &&
                              ShadowPass(lightViewProjection, lightView, corner, corner + size, nearDepth, farDepth);

        // Back to the view's target.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        // ShadowPass culls front faces, so the usual side has to be set again here.
        glCullFace(GL_BACK);
        // The scene is left-handed (x right, y up, z forward): outward faces, wound
        // counter-clockwise about their normals, come out clockwise on screen.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);

        // Maps the light's clip range of -1 to 1 onto the 0 to 1 of texture coordinates and depth:
        // -1 becomes 0 and 1 becomes 1.
        const glm::mat4 bias =
            glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        glUseProgram(meshProgram);
        glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(mesh.shadowMatrix, 1, GL_FALSE, glm::value_ptr(bias * lightViewProjection));
        // The two samplers differ in type, and GL rejects a draw in which such samplers share a
        // unit, so they get units of their own even without shadows.
        glUniform1i(mesh.detailMap, 0);
        glUniform1i(mesh.shadowMap, 1);
        glUniform1i(mesh.shadows, shadowed ? 1 : 0);
        glUniform1f(mesh.shadowTexel,
                    options.shadowMapSize > 0 ? 1.0f / static_cast<float>(options.shadowMapSize) : 0.0f);
        const glm::vec3 toLight = -lightTravel;
        glUniform3f(mesh.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(mesh.lightColor, lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(mesh.sky, kSky.r, kSky.g, kSky.b);
        glUniform3f(mesh.ground, kGroundBounce.r, kGroundBounce.g, kGroundBounce.b);
        glUniform3f(mesh.camera, eye.x, eye.y, eye.z);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowed ? shadowTexture : 0);
        glActiveTexture(GL_TEXTURE0);
    }

    // Instance data of the camera passes, in batch order: opaque, then transparent.
    upload.clear();
    for (uint32_t i : opaque) upload.push_back(instances[items[i].instance]);
    // Where the transparent instances begin: with five opaque ones this is 5, and DrawRuns adds it
    // to its positions.
    const size_t transparentBase = upload.size();
    for (uint32_t i : transparent) upload.push_back(instances[items[i].instance]);
    stats.meshInstances += static_cast<int>(upload.size());
    if (!upload.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Replaces the casters' instances in the same buffer. The shadow draws have been issued by
        // now, and GL keeps the old storage for them as long as they need it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.size() * sizeof(MeshInstance)), upload.data(),
                     GL_STREAM_DRAW);
    }
    DrawRuns(opaque, 0, true);

    // Everything blended from here on reads depth but leaves it alone.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in a target cleared to transparent: a
    // half transparent surface leaves 0.5 there, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Far to near, each run of equal mesh and material one instanced call.
    DrawRuns(transparent, transparentBase, true);
    // Trails and quads can be seen from both sides, so culling ends after the meshes.
    glDisable(GL_CULL_FACE);

    const double now = Time::TimeSinceStart();
    ribbon.clear();
    for (const TrailRenderer* trail : trails) {
        const MaterialRef tint = trail->SharedMaterial();
        // Appends to one shared list, so all trails go out in a single draw call. The eye position
        // goes in with them, as the ribbon's shape is worked out here on the CPU for this view.
        GlGeometry::AppendTrailRibbon(*trail, now, eye, tint ? tint->color : Color{}, ribbon);
    }
    if (!ribbon.empty()) {
        glUseProgram(ribbonProgram);
        glUniformMatrix4fv(ribbonViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(ribbonVao);
        glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbon.size() * sizeof(GlGeometry::RibbonVertex)),
                     ribbon.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ribbon.size()));
        ++stats.drawCalls;
        stats.trailVertices += static_cast<int>(ribbon.size());
    }

    // Sprites and particles: one instanced call of camera-facing or ground quads.
    const glm::mat4 cameraToWorld = glm::inverse(view);
    // The first two columns of the inverse view matrix are the camera's right and up directions in
    // the world, the axes that make a quad face the camera.
    const glm::vec3 right(cameraToWorld[0]), up(cameraToWorld[1]);
    quads.clear();
    for (const SpriteRenderer* sprite : sprites)
        quads.push_back(GlGeometry::SpriteQuad(*sprite, FindSprite(sprite->sprite), right, up));
    // Blended without depth writes: far to near, so nearer pictures cover farther ones.
    std::sort(quads.begin(), quads.end(), [&eye](const QuadInstance& a, const QuadInstance& b) {
        // Squared distances sort the same way and save the square roots.
        const glm::vec3 da = a.center - eye, db = b.center - eye;
        return glm::dot(da, da) > glm::dot(db, db);
    });
    // Counted before the particles join the list, so this number covers sprites alone.
    stats.sprites += static_cast<int>(quads.size());
    // Particles are appended after the sort, so they are drawn over the sprites, in the order in
    // which the simulation holds them.
    for (const auto& emitter : particles.Emitters()) {
        const ParticleSystem* system = emitter.system.Get();
        // Free slots stay in the emitter list and have to be skipped, as do emitters whose system
        // is gone.
        if (!emitter.inUse || !system || !camera.SeesLayer(system->gameObject()->Layer())) continue;
        for (const SimulatedParticle& p : emitter.particles) {
            Color c = Multiply(p.color, emitter.tint);
            // Fades evenly with age: at 0.5 seconds of a 2 second life the factor is 0.75.
            c.a *= 1.0f - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            quads.push_back(
                {p.position, right * p.size, up * p.size, c, glm::vec4(0.0f), static_cast<float>(QuadKind::Dot)});
        }
    }
    if (!quads.empty()) {
        glUseProgram(quadProgram);
        glUniformMatrix4fv(quadViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(quadSprites, 2);
        // Unit 2 keeps the atlas clear of the mesh pass, which uses units 0 and 1.
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, spriteTexture);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadInstances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadInstance)), quads.data(),
                     GL_STREAM_DRAW);
        // Four corners as a strip make the two triangles of a quad, repeated once per instance.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
        ++stats.drawCalls;
    }

    // Leave the state the next pass (the interface) expects from a fresh frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Draws the depth of the casters as the light sees them. It narrows casters to those near the
// light's box and returns false when nothing was drawn, in which case the map still holds old
// content and must not be sampled. Afterwards its own framebuffer, viewport and culling are still
// set; RenderView puts back the view's.
bool GlSceneRenderer::Impl::ShadowPass(const glm::mat4& lightViewProjection, const glm::mat4& lightView,
                                       const glm::vec2& low, const glm::vec2& high, float nearDepth, float farDepth) {
    if (!shadowFramebuffer || casters.empty()) return false;
    // Casters outside the light's box cannot shade what the camera sees.
    std::erase_if(casters, [&](uint32_t i) {
        const MeshInstance& instance = instances[items[i].instance];
        // The matrix is stored by columns, so elements 12 to 14 are its translation.
        const glm::vec3 center(instance.model[12], instance.model[13], instance.model[14]);
        const float r = instance.normal[3];
        const glm::vec3 p(lightView * glm::vec4(center, 1.0f));
        // Compares the caster's sphere with the light's box, widened by the radius on each side.
        // Depth is -p.z because the light looks along its negative z.
        return p.x < low.x - r || p.x > high.x + r || p.y < low.y - r || p.y > high.y + r || -p.z < nearDepth - r ||
               -p.z > farDepth + r;
    });
    if (casters.empty()) return false;
    stats.shadowInstances += static_cast<int>(casters.size());

    upload.clear();
    // Erasing kept the order by mesh, so the upload and the runs below still line up.
    for (uint32_t i : casters) upload.push_back(instances[items[i].instance]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.size() * sizeof(MeshInstance)), upload.data(),
                 GL_STREAM_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, options.shadowMapSize, options.shadowMapSize);
    // The clear below obeys the depth mask, so writing has to be on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Back faces only: closed shapes cast by their far side, which keeps lit faces
    // free of acne, and the flat ground and its markers cast nothing.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on slanted faces, so that
    // surfaces do not shade themselves.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    // Depth only: runs of equal mesh whatever their material.
    DrawRuns(casters, 0, false);
    // Left on, it would shift the depth of the camera passes too.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

// ---- public face ---------------------------------------------------------

GlSceneRenderer::GlSceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because the unique_ptr has to be able to delete it.
GlSceneRenderer::~GlSceneRenderer() = default;

// Returns null with the reason in error when set-up fails. Needs a current GL context, since Init
// creates its objects at once.
std::unique_ptr<GlSceneRenderer> GlSceneRenderer::Create(std::string& error, const GlSceneRendererOptions& options) {
    std::unique_ptr<GlSceneRenderer> renderer(new GlSceneRenderer());
    renderer->impl_->options = options;
    // Clamped before Init allocates the map; a negative size becomes 0, which means no shadows.
    renderer->impl_->options.shadowMapSize = std::clamp(options.shadowMapSize, 0, 8192);
    if (!renderer->impl_->Init(error)) return nullptr;
    return renderer;
}

void GlSceneRenderer::Render(int width, int height) {
    Impl& s = *impl_;
    s.stats = {};
    // Particles advance once a frame, however many cameras look at them.
    s.particles.Step();
    s.stats.particles = static_cast<int>(s.particles.ParticleCount());
    if (width <= 0 || height <= 0) return;
    GLint framebuffer = 0;
    // Remembers the caller's framebuffer, which the target cameras and the shadow pass replace
    // along the way.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    // Cameras with a target first, so the interface drawn after the scene shows this frame's image.
    for (const Camera* camera : Camera::AllEnabled()) {
        const RenderTexture* target = camera->TargetTexture().get();
        if (!target) continue;
        const GLuint targetFramebuffer = GlFramebufferFor(*target);
        // A target without a framebuffer is skipped for this frame.
        if (!targetFramebuffer) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
        glViewport(0, 0, target->Width(), target->Height());
        // Scissor and write masks limit glClear too, so state left by an earlier pass could leave
        // parts of the target uncleared.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        // Clear, so the interface sees the model over whatever panel it sits on.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        s.RenderView(*camera, target->Width(), target->Height(), static_cast<GLint>(targetFramebuffer));
    }
    const Camera* main = Camera::Main();
    // A main camera with a target of its own belongs to the loop above. The caller's framebuffer
    // is not cleared here, so that is up to the caller.
    if (main && !main->TargetTexture()) s.RenderView(*main, width, height, framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(0, 0, width, height);
}

// The reference stays good for the renderer's life, but the next Render overwrites its numbers.
const SceneRenderStats& GlSceneRenderer::LastFrame() const { return impl_->stats; }

// Copies the sprite descriptions, so icons need not outlive the call, but keeps just the handle of
// the texture, which must live as long as it is drawn with. Names reported as unknown are
// forgotten, since the new set may have them.
void GlSceneRenderer::SetSpriteAtlas(const GlInterfaceIcons& icons, uint32_t texture) {
    Impl& s = *impl_;
    s.spriteSet.clear();
    s.unknownSprites.clear();
    for (const std::string& name : icons.Names())
        if (const InterfaceSprite* sprite = icons.Find(name)) s.spriteSet.push_back({name, *sprite});
    // FindSprite searches by halving, which needs this order.
    std::sort(s.spriteSet.begin(), s.spriteSet.end(),
              [](const Impl::NamedSprite& a, const Impl::NamedSprite& b) { return a.name < b.name; });
    s.spriteTexture = texture;
}

} // namespace Platform
