#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "Platform/AssetPath.h"
#include "Platform/Component.h"
#include "Platform/Object.h"
#include "Platform/UI/RawImage.h"

namespace Platform {
class RenderTexture;
namespace UI {
class RawImage;
}
} // namespace Platform

namespace Vorad {

class RenderScene;

// Shows a render scene inside an interface element: while enabled it owns an
// off-screen image of its resolution and a copy of the render scene drawing into it.
class RenderSceneLoader : public Platform::Component {
public:
    RenderSceneLoader();
    ~RenderSceneLoader() override;

    // The scene made by the last enable; nullptr while disabled.
    ::Vorad::RenderScene* RenderScene() const { return renderScene.Get(); }
    const std::shared_ptr<Platform::RenderTexture>& RenderTexture() const { return renderTexture; }
    glm::ivec2 Resolution() const { return resolution; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::UI::RawImage> rawImage;
    Platform::AssetPath renderScenePrefab;
    glm::ivec2 resolution{512, 512};
    Platform::Ref<::Vorad::RenderScene> renderScene;
    std::shared_ptr<Platform::RenderTexture> renderTexture;
};

} // namespace Vorad
