#include "HeroRenderScene.h"

#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(HeroRenderScene);

void HeroRenderScene::SetHero(int heroID, EActorType actorType) {
    stage.SetHero(heroID, actorType, RenderSceneLayer);
    // The whole scene, not only the model, so a template's stray layer cannot leak.
    MoveToRenderLayer(gameObject());
}

void HeroRenderScene::Serialize(Platform::FieldReader& r) {
    RenderScene::Serialize(r);
    stage.Serialize(r);
}

} // namespace Vorad
