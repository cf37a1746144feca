/*
 * Follows one rune effect at a time and shows its icon, description and countdown. Init takes a
 * share of the rune and listens to its Ended event; Release undoes both, and runs before another
 * rune is taken, when the effect ends and on destruction. UpdateObject compares whole seconds with
 * shownSeconds, so the text is not rebuilt every frame.
 */
#include "UI/RuneUI.h"

#include <algorithm>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Runes/Rune.h"
#include "Runes/RuneConfig.h"
#include "Runes/RuneParameters.h"
#include "TimeManager.h"
#include "Timer.h"
#include "UI/PerkButton.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(RuneUI);

void RuneUI::Serialize(Platform::FieldReader& r) {
    r("icon", icon)("timerText", timerText).Optional("descriptionText", descriptionText);
}

void RuneUI::Start() {
    // Registered for good: a hidden panel does no work in UpdateObject.
    if (!registered) {
        registered = true;
        UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    }
    // Init may have run before Start, and the panel it opened must then stay visible.
    if (!rune) SetShown(false);
}

void RuneUI::OnDestroy() {
    Release();
    if (registered) UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    registered = false;
}

void RuneUI::Init(const Runes::RuneConfig& runeConfig, std::shared_ptr<Runes::Rune> value) {
    if (!value || !value->Timer()) return;
    // Has to come before the assignment: it unsubscribes from the rune the member still holds.
    Release();
    rune = std::move(value);
    if (auto* image = icon.Get()) image->SetSprite(runeConfig.Icon());
    if (auto* text = descriptionText.Get()) {
        const auto* parameters = runeConfig.GetRuneParameters();
        text->SetText(PerkButton::Format(runeConfig.Description(),
                                         parameters ? parameters->FormattedParameters() : std::vector<std::string>{}));
    }
    rune->Ended.Subscribe(this, &RuneUI::OnEnded);
    // The countdown is never below 0, so -1 matches no value and the first update writes the text,
    // even when the new rune has the same seconds left as the old one.
    shownSeconds = -1;
    SetShown(true);
    // Fills in the timer text at once. It must follow SetShown, since UpdateObject returns early
    // on a hidden panel.
    UpdateObject(UpdateLayer::Update, 0.0f);
}

void RuneUI::Release() {
    if (rune) rune->Ended.Unsubscribe(this, &RuneUI::OnEnded);
    rune.reset();
}

void RuneUI::OnEnded() {
    Release();
    SetShown(false);
}

void RuneUI::SetShown(bool value) { gameObject()->SetActive(value); }

bool RuneUI::IsShown() const { return gameObject()->ActiveSelf(); }

void RuneUI::UpdateObject(UpdateLayer, float) {
    if (!IsShown() || !rune) return;
    const Timer* running = rune->Timer();
    if (!running) return;
    // The fraction is dropped and negatives become 0: 4.9 counts as 4, -2.3 as 0.
    const int64_t seconds = std::max<int64_t>(0, static_cast<int64_t>(running->RemainingTime()));
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    if (auto* text = timerText.Get()) text->SetText(TimeManager::GetStringFromRemainingTime(seconds));
}

std::string RuneUI::TimerText() const { return timerText ? timerText->GetText() : std::string(); }
std::string RuneUI::DescriptionText() const { return descriptionText ? descriptionText->GetText() : std::string(); }
std::string RuneUI::IconSprite() const { return icon ? icon->Sprite() : std::string(); }

} // namespace Vorad::UI
