#pragma once

#include "Actors/EActorType.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"

namespace Platform::UI {
class Text;
}

namespace Vorad::UI {

class ButtonUI;

// Name and description of the hero or battler kind on display, with a button
// to the hero's upgrades when it has points to spend.
class LobbyName : public Platform::Component {
public:
    Platform::Event<> Upgrade;

    void SetHero(int id, EActorType actorType);
    void UpdateData();

    int HeroID() const { return heroID; }
    EActorType ActorType() const { return actorType; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateButton();
    void OnUpgradeClicked() { Upgrade.Raise(); }
    void OnHeroDataChanged(int id);

    Platform::Ref<Platform::UI::Text> nameText;
    Platform::Ref<Platform::UI::Text> descriptionText;
    Platform::Ref<ButtonUI> upgradeButton;
    int heroID = 0;
    EActorType actorType = EActorType::Champion;
    bool subscribed = false;
};

} // namespace Vorad::UI
