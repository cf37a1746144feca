/*
 * Announces one newly opened feature in timed steps. Show fills in the name and icon from its
 * Parameters, and once the screen is fully shown OnScreenShown plays the sound and starts Present.
 * Present waits, fades the group, and shrinks the icon while moving it to the place
 * GetButtonPosition finds in the lobby. The end of that move hides the screen; without an icon
 * Present hides it right after the wait.
 */
#include "UI/NewMetaSystemScreen.h"

#include "Platform/GameObject.h"
#include "Platform/Localization.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(NewMetaSystemScreen);

namespace {
// A null transform, or one without a UIRect, counts as sitting at the canvas origin.
glm::vec2 CanvasCentre(Platform::Transform* t) {
    auto* rect = t ? t->gameObject()->GetComponent<Platform::UI::UIRect>() : nullptr;
    return rect ? rect->CanvasBounds().Center() : glm::vec2(0.0f);
}
} // namespace

void NewMetaSystemScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r("nameText", nameText)("icon", icon)("fadingCanvasGroup", fadingCanvasGroup);
    // "showDuration" is the base's show transition.
    r.Optional("holdDuration", showDuration).Optional("showSound", showSound);
    if (showDuration < 0) r.FailAt(r.ChildPath("holdDuration"), "cannot be negative");
}

void NewMetaSystemScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    // Without fitting parameters the name and icon stay as they were, and GetButtonPosition
    // returns zero.
    if (!parameters) return;
    if (auto* text = nameText.Get()) text->SetText(Platform::Localization::Get(parameters->MetaSystem.Name()));
    if (auto* image = icon.Get(); image && !parameters->MetaSystem.Icon().empty())
        image->SetSprite(parameters->MetaSystem.Icon());
}

glm::vec3 NewMetaSystemScreen::GetButtonPosition() const {
    if (!parameters || parameters->MetaSystem.Type() != MetaSystems::EMetaSystemType::DailyRewards)
        return glm::vec3(0.0f);
    auto* ui = UIController::Instance();
    auto* lobby = ui ? ui->GetScreen<LobbyScreen>() : nullptr;
    Platform::Transform* button = lobby ? lobby->DailyRewardsButton() : nullptr;
    return glm::vec3(button ? CanvasCentre(button) : glm::vec2(0.0f), 0.0f);
}

void NewMetaSystemScreen::OnScreenShown() {
    ScreenBase::OnScreenShown();
    showSound.Play();
    StartRoutine(Present());
}

Platform::Routine NewMetaSystemScreen::Present() {
    co_await Platform::WaitForSeconds{showDuration};
    // The fade is not awaited, so it runs alongside the shrinking and the flight: it takes 0.25
    // seconds of their 1.25 and is over a second before the icon arrives.
    if (auto* group = fadingCanvasGroup.Get())
        fade = Platform::Tweens::Value(group, group->Alpha(), 0.0f, FadeDuration,
                                       [group](float a) { group->SetAlpha(a); });
    Platform::UI::Image* image = icon.Get();
    if (!image) {
        Hide();
        co_return;
    }
    Platform::Transform* t = image->transform();
    scale = Platform::Tweens::Scale(t, 0.5f, MovementDuration);
    // The button's place in the icon's parent space: the icon's own offset moves it there.
    glm::vec3 to = t->LocalPosition();
    // Both centres are converted to the parent's space and only their difference is added to the
    // icon's position. With the target at (300, -200), the icon's centre at (0, 50) and its local
    // position (10, 20), it flies to (310, -230). Without a parent rect it stays in place.
    if (auto* parentRect = t->Parent() ? t->Parent()->gameObject()->GetComponent<Platform::UI::UIRect>() : nullptr) {
        const glm::vec2 target = parentRect->CanvasToLocal(glm::vec2(GetButtonPosition()));
        const glm::vec2 from = parentRect->CanvasToLocal(CanvasCentre(t));
        to += glm::vec3(target - from, 0.0f);
    }
    move = Platform::Tweens::MoveLocal(t, to, MovementDuration).SetEase(Platform::Ease::InOutQuad).OnComplete([this] {
        // Something else may have begun hiding the screen during the flight.
        if (!IsHiding()) Hide();
    });
}

Platform::UI::Image* NewMetaSystemScreen::Icon() const { return icon.Get(); }

} // namespace Vorad::UI
