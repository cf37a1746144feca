/*
 * Shows the picked perks in a row of slots and moves one countdown text along them. UpdatePerks
 * fills the tiles from the round's loadout, UpdatePerkTimer rewrites the seconds, and
 * NextPositionTimerText carries the text and the wait sprite to the following slot.
 * currentPositionTimerTextIndex ties these together: CurrentSlot turns it into a slot, or into
 * null once it has run past the last one. Round data is fetched from LevelController on each call,
 * and its absence is handled.
 */
#include "UI/PerkInfoContainer.h"

#include "Battle/LevelController.h"
#include "Configuration/PlayerConfiguration.h"
#include "Configuration/PlayerConfigurationController.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "TimeManager.h"
#include "UI/PerkButton.h"
#include "UI/PerkInfoContainerSlot.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(PerkInfoContainer);

void PerkInfoContainer::Serialize(Platform::FieldReader& r) {
    r("perkSlots", perkSlots)("perkTimerText", perkTimerText).Optional("waitImage", waitImage);
}

void PerkInfoContainer::Start() {
    // The text starts at the full choice duration, or at 0 without a round, until UpdatePerkTimer
    // first writes to it.
    const auto* level = LevelController::Instance();
    if (auto* text = perkTimerText.Get())
        text->SetText(TimeManager::GetLocalizedStringFromRemainingTime(level ? level->PerkChoiceDuration() : 0));
    SetWaitImage();
}

int64_t PerkInfoContainer::RemainingPerkTime() const {
    const auto* level = LevelController::Instance();
    return level ? level->RemainingTimeForPerk() : -1;
}

PerkInfoContainerSlot* PerkInfoContainer::CurrentSlot() const {
    if (currentPositionTimerTextIndex < 0 || currentPositionTimerTextIndex >= static_cast<int>(perkSlots.size()))
        return nullptr;
    return perkSlots[static_cast<size_t>(currentPositionTimerTextIndex)].Get();
}

void PerkInfoContainer::UpdatePerkTimer() {
    const int64_t remaining = RemainingPerkTime();
    // A negative time keeps the last text. shownPerkSeconds starts at -1, which never gets past
    // this test, so the first valid second is always written.
    if (remaining < 0 || remaining == shownPerkSeconds) return;
    shownPerkSeconds = remaining;
    if (auto* text = perkTimerText.Get()) text->SetText(TimeManager::GetLocalizedStringFromRemainingTime(remaining));
}

void PerkInfoContainer::NextPositionTimerText() {
    // Advanced before the lookup: with three slots, going from index 2 to 3 finds no slot and
    // hides the timer. Further calls end the same way.
    ++currentPositionTimerTextIndex;
    PerkInfoContainerSlot* slot = CurrentSlot();
    auto* text = perkTimerText.Get();
    if (!slot) {
        SetActivePerkTimer(false);
        return;
    }
    if (text) {
        // Moved under the slot first, because the anchors set next are relative to the parent.
        text->transform()->SetParent(slot->transform(), false);
        if (auto* rect = text->GetComponent<Platform::UI::UIRect>()) {
            // Anchors from 0 to 1 with zero offsets stretch the text over the whole slot.
            rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
            rect->SetOffsetMin(glm::vec2(0.0f));
            rect->SetOffsetMax(glm::vec2(0.0f));
        }
    }
    SetWaitImage();
}

void PerkInfoContainer::SetActivePerkTimer(bool value) {
    if (auto* text = perkTimerText.Get()) text->gameObject()->SetActive(value);
}

void PerkInfoContainer::SetWaitImage() {
    PerkInfoContainerSlot* slot = CurrentSlot();
    const auto* wait = waitImage.Get();
    if (!slot || !wait) return;
    if (auto* image = slot->Image()) image->SetSprite(wait->Sprite());
}

void PerkInfoContainer::UpdatePerks() {
    const auto* level = LevelController::Instance();
    const auto* loadout = level ? level->PlayerConfigurationController() : nullptr;
    // Without a round there is nothing picked to show.
    const auto picked =
        loadout ? loadout->SelectedPlayerConfiguration().GetSelectedPerks() : std::vector<Configuration::PerkConfig*>{};
    for (size_t i = 0; i < perkSlots.size(); ++i) {
        auto* slot = perkSlots[i].Get();
        auto* tile = slot ? slot->PerkButton() : nullptr;
        if (!tile) continue;
        // With two picks and four slots, tiles 0 and 1 show and the others are hidden; picks
        // beyond the last slot are not shown.
        const bool shown = i < picked.size();
        tile->gameObject()->SetActive(shown);
        // Tiles in this strip only display a pick, so their main button is switched off.
        tile->SetButtonEnabled(false);
        if (shown) tile->Init(picked[i]);
    }
}

Platform::UI::Text* PerkInfoContainer::PerkTimerText() const { return perkTimerText.Get(); }
Platform::UI::Image* PerkInfoContainer::WaitImage() const { return waitImage.Get(); }

} // namespace Vorad::UI
