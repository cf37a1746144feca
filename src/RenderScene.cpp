/*
 * Points a scene's camera at an off-screen image and moves object trees onto the render scene
 * layer.
 */
#include "RenderScene.h"

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(RenderScene);

void RenderScene::SetRenderTexture(std::shared_ptr<Platform::RenderTexture> image) {
    // Without a camera the call does nothing and the image is not kept.
    if (auto* camera = sceneCamera.Get()) camera->SetTargetTexture(std::move(image));
}

void RenderScene::Serialize(Platform::FieldReader& r) { r("sceneCamera", sceneCamera); }

void RenderScene::MoveToRenderLayer(Platform::GameObject* o) {
    o->SetLayer(RenderSceneLayer);
    // Covers only the children present now; objects added later need their own call.
    for (const auto& child : o->Children()) MoveToRenderLayer(child.get());
}

} // namespace Vorad
