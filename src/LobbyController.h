#pragma once

#include "HeroStage.h"
#include "Platform/Component.h"

namespace Vorad {

// The lobby scene's stage: the selected champion or battler as a display model on
// a turntable behind the lobby screen, turned by drags and cheering on a tap.
class LobbyController : public Platform::Component {
public:
    // The stage of the loaded lobby scene; nullptr elsewhere.
    static LobbyController* Instance() { return instance; }

    void SetHero(int heroID, EActorType actorType) { stage.SetHero(heroID, actorType); }
    void ClearHero() { stage.ClearHero(); }
    void RotatePivot(float deltaX) { stage.RotatePivot(deltaX); }
    void PlayClickAnimation() { stage.PlayClickAnimation(); }

    Platform::Transform* PivotTransform() const { return stage.PivotTransform(); }
    Platform::Transform* PlayerContainer() const { return stage.PlayerContainer(); }
    Platform::GameObject* HeroObject() const { return stage.HeroObject(); }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline LobbyController* instance = nullptr;
    HeroStage stage;
};

} // namespace Vorad
