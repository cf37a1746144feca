#pragma once

#include "HeroStage.h"
#include "RenderScene.h"

namespace Vorad {

// A render scene with the lobby stage's hero operations: a model on a turntable
// that only the scene's own camera sees.
class HeroRenderScene : public RenderScene {
public:
    void SetHero(int heroID, EActorType actorType);
    void ClearHero() { stage.ClearHero(); }
    void RotatePivot(float deltaX) { stage.RotatePivot(deltaX); }
    void PlayClickAnimation() { stage.PlayClickAnimation(); }

    Platform::Transform* PivotTransform() const { return stage.PivotTransform(); }
    Platform::Transform* PlayerContainer() const { return stage.PlayerContainer(); }
    Platform::GameObject* HeroObject() const { return stage.HeroObject(); }

    void Serialize(Platform::FieldReader& r) override;

private:
    HeroStage stage;
};

} // namespace Vorad
