#pragma once

namespace Platform {

// What the last frame cost the scene renderer, for benchmarks and the log.
struct SceneRenderStats {
    int cameras = 0;
    // Every draw call of the frame, shadow pass included.
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    // Parts drawn into the shadow map.
    int shadowInstances = 0;
    // Mesh instances drawn in the camera passes (after culling).
    int meshInstances = 0;
    int particles = 0;
    int trailVertices = 0;
    int sprites = 0;
};

// Draws the scene's cameras: those with a target texture into it, then the main
// camera into the current framebuffer. The GL backend is the real one; headless
// runs keep the null one, which draws nothing.
class ISceneRenderer {
public:
    virtual ~ISceneRenderer() = default;
    // width and height: the drawable the main camera fills, in pixels.
    virtual void Render(int width, int height) = 0;
    virtual const SceneRenderStats& LastFrame() const = 0;
};

class NullSceneRenderer final : public ISceneRenderer {
public:
    void Render(int, int) override {}
    const SceneRenderStats& LastFrame() const override { return stats_; }

private:
    SceneRenderStats stats_;
};

} // namespace Platform
