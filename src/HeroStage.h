#pragma once

#include "Actors/EActorType.h"
#include "Platform/AssetPath.h"
#include "Platform/Object.h"
#include "Platform/Rendering/MaterialRef.h"
#include "Platform/Transform.h"

namespace Vorad {

// A turntable with one display model on it: the lobby's stage and the hero render
// scenes share it. Models come from the real actor templates and keep only what
// is seen (transforms, renderers, particles) and their animator.
class HeroStage {
public:
    // Reads "pivotTransform" and "playerContainer".
    void Serialize(Platform::FieldReader& r);

    // A champion (by hero id) or a battler (by battler id) in place of the current
    // model. Unknown ids and other kinds leave the stage empty, with a log line.
    // layer >= 0 puts every object of the model on it.
    void SetHero(int heroID, EActorType actorType, int layer = -1);
    void ClearHero();
    // Turns the turntable by -deltaX degrees about the world's vertical.
    void RotatePivot(float deltaX);
    // The model's tap reaction: the "Click" trigger of its animator.
    void PlayClickAnimation();

    Platform::Transform* PivotTransform() const { return pivotTransform.Get(); }
    Platform::Transform* PlayerContainer() const { return playerContainer.Get(); }
    Platform::GameObject* HeroObject() const { return heroObject.Get(); }

    // Builds a template under parent without running any of its logic, then keeps
    // only the display parts. The model is active and awake when returned.
    // Champions lose their recruiting ring; material (when set) tints the team slots.
    static Platform::GameObject* BuildDisplayModel(const Platform::AssetPath& prefab, Platform::Transform* parent,
                                                   const Platform::MaterialRef& material, int layer = -1);

    Platform::Ref<Platform::Transform> pivotTransform;
    Platform::Ref<Platform::Transform> playerContainer;
    Platform::Ref<Platform::GameObject> heroObject;
};

} // namespace Vorad
