#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Rendering/ISceneRenderer.h"

namespace Platform {

class GlInterfaceIcons;

struct GlSceneRendererOptions {
    // Texels a side of the directional light's shadow map; 0 turns shadows off.
    int shadowMapSize = 2048;
};

// The scene through OpenGL 3.3 core (GLSL 330, nothing GLES 3 lacks): every
// enabled MeshRenderer lit by one directional light with soft (PCF) shadows,
// instanced by mesh and material so draw calls follow the kinds of parts, not
// the number of units; transparent materials sorted and blended after the
// opaque ones; trails as ribbons; sprites and simulated particles as quads.
// Lives as long as the GL context it was made in.
class GlSceneRenderer final : public ISceneRenderer {
public:
    // Null with a reason when the context cannot run it (a shader refused).
    static std::unique_ptr<GlSceneRenderer> Create(std::string& error, const GlSceneRendererOptions& options = {});
    ~GlSceneRenderer() override;
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    void Render(int width, int height) override;
    const SceneRenderStats& LastFrame() const override;

    // Scene sprites show the pictures of this sprite set (its table is copied):
    // texture is its atlas, premultiplied RGBA, made in this renderer's context and
    // kept alive by its owner while this renderer draws. Until then, and for a
    // name the set lacks, a sprite is a plain tinted quad.
    void SetSpriteAtlas(const GlInterfaceIcons& icons, uint32_t texture);

private:
    GlSceneRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
