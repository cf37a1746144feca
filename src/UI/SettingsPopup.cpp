/*
 * Shows the stored settings and passes each change on. Show fills in the texts, lobby objects and
 * checkboxes and only then subscribes; Hide and OnDestroy unsubscribe through the same guarded
 * method. Sounds and music are read from and written to AudioManager when there is one and
 * PlayerProgress otherwise, while vibration goes straight to PlayerProgress. The name is edited in
 * ChangeNamePopup, and the PlayerNameChanged event brings the new one back here.
 */
#include "UI/SettingsPopup.h"

#include "AudioManager.h"
#include "EventBus.h"
#include "Platform/Browser.h"
#include "Platform/DeviceClock.h"
#include "Platform/FieldReader.h"
#include "Platform/Localization.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"
#include "Progress/PlayerProgress.h"
#include "UI/ChangeNamePopup.h"
#include "UI/Checkbox.h"
#include "UI/UIController.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(SettingsPopup);

std::string SettingsPopup::AppVersionText() {
    std::string text = Platform::Localization::Get(AppVersionLocalizationKey);
    const std::string version = Platform::DeviceClock::ApplicationVersion();
    // "Version {0}" with 1.2.3 becomes "Version 1.2.3", and so does a plain "Version", which gets
    // a space and the number appended. Just the first placeholder is replaced; 3 is its length.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, version);
    else
        text += " " + version;
    return text;
}

void SettingsPopup::Serialize(Platform::FieldReader& r) {
    PopupBase::Serialize(r);
    r("playerNameText", playerNameText)("changePlayerNameButton", changePlayerNameButton);
    r("privacyPolicyButton", privacyPolicyButton)("appVersionText", appVersionText);
    r("soundsCheckbox", soundsCheckbox)("musicCheckbox", musicCheckbox)("vibrationsCheckbox", vibrationsCheckbox);
    r.Optional("lobbyModeObjects", lobbyModeObjects);
    r("privacyPolicyUrl", privacyPolicyUrl);
    // An address without a scheme is reported while the fields are read, not when the player
    // presses the button. The child path ties the error to this field.
    if (privacyPolicyUrl.find("://") == std::string::npos)
        r.FailAt(r.ChildPath("privacyPolicyUrl"), "must be a full address, as \"https://...\"");
}

void SettingsPopup::Show(std::shared_ptr<ScreenParameters> value) {
    PopupBase::Show(value);
    // Must be set before IsLobbyMode is asked below. Null or parameters of another type count as
    // not being in the lobby.
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    UpdateName();
    const bool lobby = IsLobbyMode();
    // Set in both directions, so an object that is active in the template is still hidden outside
    // the lobby.
    for (const auto& o : lobbyModeObjects)
        if (auto* object = o.Get()) object->SetActive(lobby);
    if (auto* text = appVersionText.Get()) text->SetText(AppVersionText());

    // Set before subscribing: showing the stored values changes nothing.
    const auto* audio = AudioManager::Instance();
    const auto* progress = Progress::PlayerProgress::Instance();
    // Reads from the same place OnSoundsChanged writes to, so the box starts from the value a tap
    // will replace; the music box pairs with OnMusicChanged likewise. Change the source in both
    // spots together.
    if (auto* c = soundsCheckbox.Get()) c->SetValue(audio ? audio->IsSoundsEnabled() : progress->IsSoundsEnabled());
    if (auto* c = musicCheckbox.Get()) c->SetValue(audio ? audio->IsMusicEnabled() : progress->IsMusicEnabled());
    if (auto* c = vibrationsCheckbox.Get()) c->SetValue(progress->IsVibrationEnabled());
    Subscribe(true);
}

void SettingsPopup::Hide() {
    PopupBase::Hide();
    Subscribe(false);
}

// UIController::DestroyAllScreens destroys screens without calling Hide, so the handlers are
// dropped here too. After a normal Hide the flag turns this into a no-op.
void SettingsPopup::OnDestroy() { Subscribe(false); }

void SettingsPopup::UpdateName() {
    if (auto* text = playerNameText.Get()) text->SetText(Progress::PlayerProgress::Instance()->PlayerName());
}

void SettingsPopup::Subscribe(bool value) {
    // Makes repeated calls harmless: a second Show adds no duplicate handlers, and unsubscribing
    // without a subscription does nothing.
    if (subscribed == value) return;
    subscribed = value;
    if (value) {
        if (auto* c = soundsCheckbox.Get()) c->ValueChanged.Subscribe(this, &SettingsPopup::OnSoundsChanged);
        if (auto* c = musicCheckbox.Get()) c->ValueChanged.Subscribe(this, &SettingsPopup::OnMusicChanged);
        if (auto* c = vibrationsCheckbox.Get()) c->ValueChanged.Subscribe(this, &SettingsPopup::OnVibrationChanged);
        if (auto* b = privacyPolicyButton.Get()) b->Clicked.Subscribe(this, &SettingsPopup::OnPrivacyPolicyClicked);
        if (auto* b = changePlayerNameButton.Get()) b->Clicked.Subscribe(this, &SettingsPopup::OnChangeNameClicked);
        EventBus::PlayerNameChanged.Subscribe(this, &SettingsPopup::UpdateName);
    } else {
        // This list mirrors the one above; a handler added there needs its counterpart here.
        if (auto* c = soundsCheckbox.Get()) c->ValueChanged.Unsubscribe(this, &SettingsPopup::OnSoundsChanged);
        if (auto* c = musicCheckbox.Get()) c->ValueChanged.Unsubscribe(this, &SettingsPopup::OnMusicChanged);
        if (auto* c = vibrationsCheckbox.Get()) c->ValueChanged.Unsubscribe(this, &SettingsPopup::OnVibrationChanged);
        if (auto* b = privacyPolicyButton.Get()) b->Clicked.Unsubscribe(this, &SettingsPopup::OnPrivacyPolicyClicked);
        if (auto* b = changePlayerNameButton.Get()) b->Clicked.Unsubscribe(this, &SettingsPopup::OnChangeNameClicked);
        // The event belongs to the bus, not to the popup, so a handler left on it would outlast
        // this object.
        EventBus::PlayerNameChanged.Unsubscribe(this, &SettingsPopup::UpdateName);
    }
}

void SettingsPopup::OnSoundsChanged(bool value) {
    // With an AudioManager the change goes to it alone; this method writes to PlayerProgress only
    // when there is none.
    if (auto* audio = AudioManager::Instance())
        audio->SetSoundsEnabled(value);
    else
        Progress::PlayerProgress::Instance()->SetSoundEnabled(value);
}

void SettingsPopup::OnMusicChanged(bool value) {
    if (auto* audio = AudioManager::Instance())
        audio->SetMusicEnabled(value);
    else
        Progress::PlayerProgress::Instance()->SetMusicEnabled(value);
}

void SettingsPopup::OnVibrationChanged(bool value) { Progress::PlayerProgress::Instance()->SetVibrationEnabled(value); }

void SettingsPopup::OnPrivacyPolicyClicked() { Platform::Browser::OpenURL(privacyPolicyUrl); }

void SettingsPopup::OnChangeNameClicked() {
    // The result is not awaited here: the new name arrives later through UpdateName.
    if (auto* ui = UIController::Instance()) ui->ShowScreen<ChangeNamePopup>();
}

} // namespace Vorad::UI
