/*
 * Declares the pop-up for a battler kind's upgrades and the parameters that choose the kind. The
 * id is copied out of the parameters when the pop-up shows.
 */
#pragma once

#include "Platform/Object.h"
#include "UI/PopupBase.h"

namespace Platform::UI {
class Text;
}

namespace Vorad::UI {

class ButtonUI;
class HeroInfoContainer;

// A battler kind's upgrade rows as a pop-up; its apply button closes it.
class ArmyUpgradePopup : public PopupBase {
public:
    class Parameters : public ScreenParameters {
    public:
        // Same default as the pop-up's own battlerID.
        int BattlerID = 1;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;
    int BattlerID() const { return battlerID; }

    void Serialize(Platform::FieldReader& r) override;

private:
    void ApplyButtonClicked() { Hide(); }

    Platform::Ref<Platform::UI::Text> nameText;
    Platform::Ref<HeroInfoContainer> heroInfoContainer;
    Platform::Ref<ButtonUI> applyButton;
    std::shared_ptr<Parameters> parameters;
    int battlerID = 1;
    // True while the apply button is listened to, between Show and Hide.
    bool subscribed = false;
};

} // namespace Vorad::UI
