#pragma once

#include <memory>

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "Platform/Rendering/Camera.h"

namespace Vorad {

// A small scene with its own camera that draws into an off-screen image, shown by
// an interface image (see RenderSceneLoader).
class RenderScene : public Platform::Component {
public:
    // The layer of render scenes' objects: only their own cameras draw it. The
    // units' own layer (Actor, 7) is seen by the game camera, so it is not this.
    static constexpr int RenderSceneLayer = 12;

    // Directs the scene camera into the image; null sends it back to the window.
    void SetRenderTexture(std::shared_ptr<Platform::RenderTexture> image);
    Platform::Camera* SceneCamera() const { return sceneCamera.Get(); }

    void Serialize(Platform::FieldReader& r) override;

protected:
    // Puts o and everything below it on the render scene layer.
    static void MoveToRenderLayer(Platform::GameObject* o);

    Platform::Ref<Platform::Camera> sceneCamera;
};

} // namespace Vorad
