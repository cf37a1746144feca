/*
 * Runs the pop-up in which the player's name is edited. Show fills the field from PlayerProgress,
 * checks the length and subscribes; from then on edits go to CheckLength and a click on the button
 * goes to OnApply, which stores the name and hides the pop-up. Hide and OnDestroy both end the
 * subscriptions.
 */
#include "UI/ChangeNamePopup.h"

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text/Utf8.h"
#include "Progress/PlayerProgress.h"
#include "UI/SettingsPopup.h"

#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
// InputField's accessors need the classes above complete.
#include "Platform/UI/InputField.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ChangeNamePopup);

void ChangeNamePopup::Serialize(Platform::FieldReader& r) {
    PopupBase::Serialize(r);
    r("playerNameInputField", playerNameInputField)("applyButton", applyButton)("appVersionText", appVersionText);
}

void ChangeNamePopup::Show(std::shared_ptr<ScreenParameters> value) {
    PopupBase::Show(std::move(value));
    const std::string& name = Progress::PlayerProgress::Instance()->PlayerName();
    // The field is filled without notifying and before Subscribe, so the length check is called by
    // hand below.
    if (auto* input = playerNameInputField.Get()) input->SetTextWithoutNotify(name);
    // A stored name over the limit (an old save) starts red, not applicable.
    CheckLength(name);
    if (auto* text = appVersionText.Get()) text->SetText(SettingsPopup::AppVersionText());
    Subscribe(true);
}

void ChangeNamePopup::Hide() {
    PopupBase::Hide();
    Subscribe(false);
}

void ChangeNamePopup::OnDestroy() { Subscribe(false); }

void ChangeNamePopup::Subscribe(bool value) {
    // Repeated calls with the same value do nothing, so a second Show does not subscribe twice and
    // OnDestroy may follow Hide.
    if (subscribed == value) return;
    subscribed = value;
    auto* input = playerNameInputField.Get();
    auto* apply = applyButton.Get();
    if (value) {
        if (input) input->onValueChanged.Subscribe(this, &ChangeNamePopup::CheckLength);
        if (apply) apply->Clicked.Subscribe(this, &ChangeNamePopup::OnApply);
    } else {
        if (input) input->onValueChanged.Unsubscribe(this, &ChangeNamePopup::CheckLength);
        if (apply) apply->Clicked.Unsubscribe(this, &ChangeNamePopup::OnApply);
    }
}

void ChangeNamePopup::CheckLength(const std::string& text) {
    // Counts UTF-16 units, not bytes or visible characters: 12 units pass and 13 are too long. A
    // code point above U+FFFF takes two units, so six of them just fit.
    const bool tooLong = Platform::UI::Utf8::Utf16Length(text) > static_cast<size_t>(MaxPlayerNameLength);
    if (auto* input = playerNameInputField.Get())
        if (auto* shown = input->TextComponent())
            shown->SetColor(tooLong ? Platform::Color{1, 0, 0, 1} : Platform::Color{1, 1, 1, 1});
    if (auto* apply = applyButton.Get()) apply->SetInteractable(!tooLong);
}

void ChangeNamePopup::OnApply() {
    auto* input = playerNameInputField.Get();
    const std::string name = input ? input->GetText() : std::string();
    // A click that slipped past a disabled button still cannot store a long name.
    if (Platform::UI::Utf8::Utf16Length(name) > static_cast<size_t>(MaxPlayerNameLength)) return;
    Progress::PlayerProgress::Instance()->SetPlayerName(name);
    Hide();
}

} // namespace Vorad::UI
