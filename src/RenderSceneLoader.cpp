/*
 * Each enable builds a fresh texture and a fresh scene copy and joins them: the scene draws into
 * the texture, the raw image shows it. Disabling undoes this in order, with the element letting go
 * before the texture is released. Pointers obtained during one enable must not be used after the
 * next disable.
 */
#include "RenderSceneLoader.h"

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/Template.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/RawImage.h"
#include "RenderScene.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(RenderSceneLoader);

RenderSceneLoader::RenderSceneLoader() = default;
RenderSceneLoader::~RenderSceneLoader() = default;

void RenderSceneLoader::Serialize(Platform::FieldReader& r) {
    r("rawImage", rawImage)("renderScenePrefab", renderScenePrefab).Optional("resolution", resolution);
    // Sides of 1 and 4096 pass, 0 and 4097 fail.
    if (resolution.x < 1 || resolution.y < 1 || resolution.x > 4096 || resolution.y > 4096)
        r.FailAt(r.ChildPath("resolution"), "each side must be 1 to 4096 pixels");
}

void RenderSceneLoader::OnEnable() {
    renderTexture = std::make_shared<Platform::RenderTexture>(resolution, Platform::RenderTexture::ColorFormat::RGBA8,
                                                              Platform::RenderTexture::DepthFormat::Depth16);
    if (auto* image = rawImage.Get()) image->SetTexture(renderTexture);
    // Without a prefab the element still gets its texture, but no scene is made.
    if (renderScenePrefab.Empty()) return;
    Platform::GameObject* copy = Platform::Instantiate(renderScenePrefab.path);
    auto* scene = copy->GetComponent<::Vorad::RenderScene>();
    if (!scene) {
        Platform::Log::Error("RenderSceneLoader: '", renderScenePrefab.path, "' has no RenderScene at its root");
        // renderScene is not set yet, so OnDisable could not find this copy later.
        Platform::Destroy(copy);
        return;
    }
    renderScene = scene;
    scene->SetRenderTexture(renderTexture);
}

void RenderSceneLoader::OnDisable() {
    // A texture that other code has put there since is left alone; the comparison needs
    // renderTexture, so it comes before the reset.
    if (auto* image = rawImage.Get(); image && image->Texture() == renderTexture) image->SetTexture(nullptr);
    if (renderTexture) renderTexture->Release();
    renderTexture.reset();
    // Off at once: its camera must not draw this frame into a released image.
    if (auto* scene = renderScene.Get()) {
        scene->gameObject()->SetActive(false);
        Platform::Destroy(scene->gameObject());
    }
    renderScene.Reset();
}

} // namespace Vorad
