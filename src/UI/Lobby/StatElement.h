#pragma once

#include <string>
#include <vector>

#include "Actors/EActorType.h"
#include "ESpecType.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"
#include "UI/ButtonUI.h"

namespace Platform::UI {
class Text;
}

namespace Vorad::UI {

// One statistic row of a hero or battler kind: its value with the part that
// upgrades add, and an upgrade button showing the price.
class StatElement : public Platform::Component {
public:
    Platform::Event<> OnClicked;

    void Initialization(int heroID, ESpecType specType, EActorType actorType);
    // Enabled exactly when the player can pay for one upgrade.
    void UpdateButton();

    // The value text for a statistic: damage and health as whole numbers with a
    // gold "(+n)", armour and attack interval with two decimals.
    static std::string FormatValue(ESpecType specType, float value, float bonus);

    int HeroID() const { return heroID; }
    int Cost() const { return cost; }
    ESpecType SpecType() const { return specType; }
    EActorType ActorType() const { return actorType; }
    ButtonUI* Button() const { return button.Get(); }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonClicked() { OnClicked.Raise(); }

    Platform::Ref<Platform::UI::Text> valueText;
    Platform::Ref<ButtonUI> button;
    bool isChangePriceText = true;
    std::vector<Platform::Ref<Platform::UI::Text>> costButtonTexts;
    int heroID = 0;
    int cost = 0;
    ESpecType specType = ESpecType::Damage;
    EActorType actorType = EActorType::Champion;
    bool subscribed = false;
};

} // namespace Vorad::UI
