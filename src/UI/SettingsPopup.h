#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Object.h"
#include "UI/PopupBase.h"

namespace Platform::UI {
class Text;
}

namespace Vorad::UI {

class Checkbox;

// Sounds, music and vibration switches, the player's name with the way to change
// it, the application's version and the privacy policy. Lobby-only parts show in
// lobby mode alone.
class SettingsPopup : public PopupBase {
public:
    static constexpr const char* AppVersionLocalizationKey = "app_version";

    class Parameters : public ScreenParameters {
    public:
        bool IsLobbyMode = false;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;
    void UpdateName();
    bool IsLobbyMode() const { return parameters && parameters->IsLobbyMode; }

    // The localized version line: "app_version" with the build's version in it.
    static std::string AppVersionText();

    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnDestroy() override;

private:
    void Subscribe(bool value);
    void OnSoundsChanged(bool value);
    void OnMusicChanged(bool value);
    void OnVibrationChanged(bool value);
    void OnPrivacyPolicyClicked();
    void OnChangeNameClicked();

    Platform::Ref<Platform::UI::Text> playerNameText;
    Platform::Ref<ButtonUI> changePlayerNameButton;
    Platform::Ref<ButtonUI> privacyPolicyButton;
    Platform::Ref<Platform::UI::Text> appVersionText;
    Platform::Ref<Checkbox> soundsCheckbox;
    Platform::Ref<Checkbox> musicCheckbox;
    Platform::Ref<Checkbox> vibrationsCheckbox;
    std::vector<Platform::Ref<Platform::GameObject>> lobbyModeObjects;
    std::string privacyPolicyUrl;
    std::shared_ptr<Parameters> parameters;
    bool subscribed = false;
};

} // namespace Vorad::UI
