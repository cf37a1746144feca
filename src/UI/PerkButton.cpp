/*
 * Fills a perk tile from a configuration entry and runs its description window. Init stores the
 * perk's id and writes its texts and icon; after that the entry is looked up by id whenever it is
 * asked for. A press on the main button is passed on through OnButtonClicked, while the
 * description button opens the window and then listens for the next input click to close it.
 * waitingForClose records that listener, so it is added once and removed on closing or
 * destruction.
 */
#include "UI/PerkButton.h"

#include "Configuration/ConfigurationHelper.h"
#include "Configuration/PerkConfig.h"
#include "Global.h"
#include "InputManager.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Localization.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(PerkButton);

void PerkButton::Serialize(Platform::FieldReader& r) {
    r("button", button)("nameText", nameText)("icon", icon);
    r.Optional("descriptionButton", descriptionButton)
        .Optional("lockedEffect", lockedEffect)
        .Optional("descriptionText", descriptionText)
        .Optional("descriptionWindow", descriptionWindow)
        .Optional("activeStateObjects", activeStateObjects);
}

void PerkButton::Awake() {
    if (auto* main = button.Get()) main->Clicked.Subscribe(this, &PerkButton::OnClicked);
    if (auto* info = descriptionButton.Get()) info->Clicked.Subscribe(this, &PerkButton::OpenDescription);
    SetLockedEffect(false);
}

void PerkButton::OnDestroy() {
    if (auto* main = button.Get()) main->Clicked.Unsubscribe(this, &PerkButton::OnClicked);
    if (auto* info = descriptionButton.Get()) info->Clicked.Unsubscribe(this, &PerkButton::OpenDescription);
    // The input manager's event is not the tile's own, so a listener still waiting there must be
    // dropped before the tile goes.
    if (waitingForClose)
        if (auto* input = Global::InputManager()) input->OnClick.Unsubscribe(this, &PerkButton::CloseDescription);
}

std::string PerkButton::Format(std::string format, const std::vector<std::string>& values) {
    // One pass over the format, so that a value is never read as a mark itself.
    std::string out;
    out.reserve(format.size());
    for (size_t at = 0; at < format.size();) {
        if (format[at] == '{') {
            size_t end = at + 1;
            size_t index = 0;
            // At most nine digits are read, so index stays below 1000000000 and cannot overflow.
            while (end < format.size() && end - at <= 9 && format[end] >= '0' && format[end] <= '9')
                index = index * 10 + static_cast<size_t>(format[end++] - '0');
            // With values "5" and "20", "{1}" becomes "20". "{}", "{x}" and "{2}" fail this test
            // and stay in the text as written.
            if (end > at + 1 && end < format.size() && format[end] == '}' && index < values.size()) {
                out += values[index];
                at = end + 1;
                continue;
            }
        }
        // Only one character is copied before looking again, so "{{0}" gives "{" followed by the
        // first value.
        out += format[at++];
    }
    return out;
}

Configuration::PerkConfig* PerkButton::PerkConfig() const {
    return Configuration::ConfigurationHelper::GetPerk(perkID);
}

void PerkButton::Init(Configuration::PerkConfig* config) {
    // A null entry resets the id to 0 but leaves the old texts and icon in place.
    perkID = config ? config->ID() : 0;
    if (!config) return;
    if (auto* label = nameText.Get()) label->SetText(Platform::Localization::Get(config->PerkName()));
    if (auto* label = descriptionText.Get()) {
        const auto* parameters = config->GetPerkParameters();
        // Without parameters the value list is empty, so any marks in the description stay
        // visible.
        label->SetText(Format(Platform::Localization::Get(config->Description()),
                              parameters ? parameters->FormattedParameters() : std::vector<std::string>{}));
    }
    if (auto* image = icon.Get()) image->SetSprite(config->Icon());
    if (auto* window = descriptionWindow.Get()) window->SetActive(false);
}

void PerkButton::OnClicked() { OnButtonClicked.Raise(); }

void PerkButton::OpenDescription() {
    if (auto* window = descriptionWindow.Get()) window->SetActive(true);
    // The window is already open by now; a second subscription would run CloseDescription twice
    // for one click.
    if (waitingForClose) return;
    if (auto* input = Global::InputManager()) {
        input->OnClick.Subscribe(this, &PerkButton::CloseDescription);
        // Set only once subscribed: without an input manager it stays false, and the next opening
        // tries again.
        waitingForClose = true;
    }
}

void PerkButton::CloseDescription() {
    if (auto* window = descriptionWindow.Get()) window->SetActive(false);
    if (auto* input = Global::InputManager()) input->OnClick.Unsubscribe(this, &PerkButton::CloseDescription);
    waitingForClose = false;
}

void PerkButton::ChangeState(bool state) {
    for (auto& object : activeStateObjects)
        if (auto* o = object.Get()) o->SetActive(state);
}

void PerkButton::SetLockedEffect(bool state) {
    if (auto* effect = lockedEffect.Get()) effect->SetGreyedOut(state);
}

void PerkButton::SetButtonEnabled(bool state) {
    if (auto* main = button.Get()) main->SetInteractable(state);
}

bool PerkButton::IsDescriptionShown() const { return descriptionWindow && descriptionWindow->ActiveSelf(); }
bool PerkButton::IsButtonEnabled() const { return button && button->Interactable(); }
std::string PerkButton::NameText() const { return nameText ? nameText->GetText() : std::string(); }
std::string PerkButton::DescriptionText() const { return descriptionText ? descriptionText->GetText() : std::string(); }
std::string PerkButton::IconSprite() const { return icon ? icon->Sprite() : std::string(); }

bool PerkButton::IsMarked() const {
    // One active marker is enough; an empty list counts as unmarked.
    for (const auto& object : activeStateObjects)
        if (object && object->ActiveSelf()) return true;
    return false;
}

} // namespace Vorad::UI
