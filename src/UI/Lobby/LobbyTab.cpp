/*
 * Drives one lobby tab: its normal, selected and locked looks, its click and its width. SetState
 * picks the target width and swaps the state objects, and the per-frame update then slides the
 * layout width towards that target. Updates run only while the component is enabled.
 */
#include "UI/Lobby/LobbyTab.h"

#include <algorithm>
#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Localization.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"
#include "UI/ButtonUI.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(LobbyTab);

void LobbyTab::Serialize(Platform::FieldReader& r) {
    r("tabType", tabType)("button", button)("layoutElement", layoutElement);
    r("normalStateObject", normalStateObject)("selectedStateObject", selectedStateObject);
    r.Optional("lockedStateObject", lockedStateObject).Optional("lockText", lockText);
    r.Optional("lockTextFormatLocalization", lockTextFormatLocalization);
    r.Optional("normalWidth", normalWidth).Optional("selectedWidth", selectedWidth);
    r.Optional("widthLerpSpeed", widthLerpSpeed);
    if (normalWidth < 0 || selectedWidth < 0) r.Fail("tab widths cannot be negative");
    // A speed of zero would leave the width stuck short of its target.
    if (widthLerpSpeed <= 0) r.Fail("widthLerpSpeed must be above 0");
}

void LobbyTab::Awake() {
    // The tab counts as unselected until the first SetState.
    targetWidth = normalWidth;
    SetPreferredWidth(normalWidth);
    if (auto* b = button.Get()) b->Clicked.Subscribe(this, &LobbyTab::OnButtonClicked);
}

void LobbyTab::OnDestroy() {
    if (auto* b = button.Get()) b->Clicked.Unsubscribe(this, &LobbyTab::OnButtonClicked);
}

void LobbyTab::OnEnable() { UpdateSystem::AddToUpdate(this, UpdateLayer::Update); }

void LobbyTab::OnDisable() { UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update); }

float LobbyTab::PreferredWidth() const {
    const auto* element = layoutElement.Get();
    // Without a layout element the width equals the target, so the update has nothing to move.
    return element ? element->Sizes(0).preferred : targetWidth;
}

void LobbyTab::SetPreferredWidth(float width) {
    if (auto* element = layoutElement.Get()) element->SetPreferredWidth(width);
}

void LobbyTab::SetState(bool selected) {
    // Only the target changes here; after the first call UpdateObject does the sliding.
    targetWidth = selected ? selectedWidth : normalWidth;
    if (auto* o = selectedStateObject.Get()) o->SetActive(selected);
    if (auto* o = normalStateObject.Get()) o->SetActive(!selected);
    if (!isInitialized) {
        // The first state shows at once: the lobby opens without tabs sliding.
        isInitialized = true;
        SetPreferredWidth(targetWidth);
    }
}

void LobbyTab::Lock(int level) {
    // A locked tab takes no clicks, and its locked object replaces the normal one.
    if (auto* b = button.Get()) b->SetInteractable(false);
    if (auto* o = normalStateObject.Get()) o->SetActive(false);
    if (auto* o = lockedStateObject.Get()) o->SetActive(true);
    if (auto* text = lockText.Get()) {
        std::string format = Platform::Localization::Get(lockTextFormatLocalization);
        const std::string value = std::to_string(level);
        // Replaces every {0}: for level 12, "Level {0}" becomes "Level 12". The search goes on
        // after the inserted number, so it never scans its own output.
        for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
            format.replace(at, 3, value);
        text->SetText(format);
    }
}

void LobbyTab::UpdateObject(UpdateLayer, float deltaTime) {
    const float width = PreferredWidth();
    // Covers a share of the remaining distance each frame: from 100 towards 200 at speed 10 and
    // 0.02 seconds the share is 0.2, giving 120, then 136. The clamp keeps a long frame from
    // overshooting: 0.5 seconds would give 5, cut to 1, which lands on the target. Within 0.1 the
    // width snaps, as shares alone would only creep closer.
    if (std::abs(width - targetWidth) > 0.1f)
        SetPreferredWidth(width + (targetWidth - width) * std::clamp(widthLerpSpeed * deltaTime, 0.0f, 1.0f));
    else if (width != targetWidth)
        SetPreferredWidth(targetWidth);
}

} // namespace Vorad::UI
