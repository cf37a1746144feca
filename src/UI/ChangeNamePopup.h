#pragma once

#include <memory>
#include <string>

#include "Platform/Object.h"
#include "UI/PopupBase.h"

namespace Platform::UI {
class InputField;
class Text;
} // namespace Platform::UI

namespace Vorad::UI {

// Edits the player's name: longer than 12 UTF-16 units it shows red and cannot be
// applied; applying saves it and closes the pop-up.
class ChangeNamePopup : public PopupBase {
public:
    static constexpr const char* AppVersionLocalizationKey = "app_version";
    static constexpr int MaxPlayerNameLength = 12;

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;

    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnDestroy() override;

private:
    void Subscribe(bool value);
    void CheckLength(const std::string& text);
    void OnApply();

    Platform::Ref<Platform::UI::InputField> playerNameInputField;
    Platform::Ref<ButtonUI> applyButton;
    Platform::Ref<Platform::UI::Text> appVersionText;
    bool subscribed = false;
};

} // namespace Vorad::UI
