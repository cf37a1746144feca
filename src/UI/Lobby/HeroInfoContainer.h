#pragma once

#include "Actors/EActorType.h"
#include "ESpecType.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"

namespace Vorad::UI {

class StatElement;

// The four statistic rows of one hero or battler kind; a row's button buys
// one upgrade of its statistic.
class HeroInfoContainer : public Platform::Component {
public:
    // Raised after every upgrade attempt.
    Platform::Event<> HeroUpgrade;

    void SetHero(int heroID, EActorType actorType);
    void InitializeData();
    void UpdateButtons();

    int HeroID() const { return heroID; }
    EActorType ActorType() const { return actorType; }
    StatElement* Row(ESpecType specType) const;

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDataChanged(int) { InitializeData(); }
    void Upgrade(ESpecType specType);
    // What an upgrade of this row's kind is paid with: soft currency or the hero's points.
    int Owned() const;

    Platform::Ref<StatElement> healthStatElement;
    Platform::Ref<StatElement> armorStatElement;
    Platform::Ref<StatElement> damageStatElement;
    Platform::Ref<StatElement> attackSpeedStatElement;
    int heroID = 0;
    EActorType actorType = EActorType::Champion;
    bool subscribed = false;
};

} // namespace Vorad::UI
