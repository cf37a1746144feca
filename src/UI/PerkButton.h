#pragma once

#include <string>
#include <vector>

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI
namespace Vorad::Configuration {
class PerkConfig;
}

namespace Vorad::UI {

class ButtonUI;

// A perk tile: icon, name and a description window behind a small button.
// Used for the choice in battle and for the strip of picked perks.
class PerkButton : public Platform::Component {
public:
    Platform::Event<> OnButtonClicked;

    void Init(Configuration::PerkConfig* perkConfig);
    void ChangeState(bool state);
    void SetLockedEffect(bool state);
    void SetButtonEnabled(bool state);

    // The catalogue entry shown; none before Init.
    Configuration::PerkConfig* PerkConfig() const;
    int PerkID() const { return perkID; }
    bool IsDescriptionShown() const;
    bool IsButtonEnabled() const;
    std::string NameText() const;
    std::string DescriptionText() const;
    std::string IconSprite() const;
    // Whether the "picked" markers show.
    bool IsMarked() const;

    // "{0}", "{1}", ... of a format replaced by the values in order.
    static std::string Format(std::string format, const std::vector<std::string>& values);

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void OpenDescription();
    void CloseDescription();

    Platform::Ref<ButtonUI> button;
    Platform::Ref<ButtonUI> descriptionButton;
    Platform::Ref<Platform::UI::Image> icon;
    Platform::Ref<Platform::UI::Image> lockedEffect;
    Platform::Ref<Platform::UI::Text> nameText;
    Platform::Ref<Platform::UI::Text> descriptionText;
    Platform::Ref<Platform::GameObject> descriptionWindow;
    std::vector<Platform::Ref<Platform::GameObject>> activeStateObjects;
    // Kept by id: the tile may outlive a reloaded catalogue.
    int perkID = 0;
    bool waitingForClose = false;
};

} // namespace Vorad::UI
