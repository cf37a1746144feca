/*
 * Declares the pop-up for a hero's upgrades, its optional parameters and the text pattern for the
 * points left. The hero shown is decided anew on each Show.
 */
#pragma once

#include <string>

#include "Platform/Object.h"
#include "UI/PopupBase.h"

namespace Platform::UI {
class Text;
}

namespace Vorad::UI {

class HeroInfoContainer;

// A hero's upgrade rows as a pop-up, with the improvement points left.
class ChampionUpgradePopup : public PopupBase {
public:
    class Parameters : public ScreenParameters {
    public:
        // Parameters left at this default ask for hero 0, not for the selected hero.
        int HeroID = 0;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;
    int HeroID() const { return heroID; }

    void Serialize(Platform::FieldReader& r) override;

private:
    void UpdatePointsText();

    Platform::Ref<Platform::UI::Text> nameText;
    Platform::Ref<Platform::UI::Text> pointsText;
    Platform::Ref<HeroInfoContainer> heroInfoContainer;
    // The {0} is replaced by the number of points; the tags colour it.
    std::string pointsTextFormat = "Left <color=#00AB5F>{0}</color> Points";
    std::shared_ptr<Parameters> parameters;
    int heroID = 0;
    bool subscribed = false;
};

} // namespace Vorad::UI
