/*
 * Listens to a button's click from Start to OnDestroy and answers by showing the settings pop-up
 * with the stored lobby flag.
 */
#include "SettingButton.h"

#include <memory>

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "UI/ButtonUI.h"
#include "UI/SettingsPopup.h"
#include "UI/UIController.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(SettingButton);

void SettingButton::Serialize(Platform::FieldReader& r) { r("button", button).Optional("isLobbyMode", isLobbyMode); }

void SettingButton::Start() {
    if (auto* b = button.Get()) {
        b->Clicked.Subscribe(this, &SettingButton::OnClicked);
        subscribed = true;
    }
}

void SettingButton::OnDestroy() {
    // The button may be gone by now, or Start may never have subscribed; in both cases there is no
    // handler to remove.
    if (auto* b = button.Get(); b && subscribed) b->Clicked.Unsubscribe(this, &SettingButton::OnClicked);
}

void SettingButton::OnClicked() {
    auto* ui = UI::UIController::Instance();
    if (!ui) return;
    auto parameters = std::make_shared<UI::SettingsPopup::Parameters>();
    parameters->IsLobbyMode = isLobbyMode;
    ui->ShowScreen<UI::SettingsPopup>(parameters);
}

} // namespace Vorad
