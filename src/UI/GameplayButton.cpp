/*
 * Turns taps on an inner button into a skill's own click and shows the skill's state through a
 * ring, a number and a pulse. A tap travels from the inner button to OnButtonClicked, which passes
 * it on only between a WaveReady and the next WaveCompleted, and only while unblocked.
 * SetInteractable is a separate gate that acts on the inner button and the look, and leaves those
 * two flags alone.
 */
#include "UI/GameplayButton.h"

#include <string>

#include "EventBus.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(GameplayButton);

void GameplayButton::Serialize(Platform::FieldReader& r) {
    // Without the button or the ring a skill could never be used: both are required.
    r("button", button)("activeState", activeState);
    r.Optional("rootPivot", rootPivot).Optional("valueText", valueText);
    r.Optional("grayscaleEffects", grayscaleEffects).Optional("glowEffect", glowEffect);
}

void GameplayButton::Awake() {
    if (auto* b = button.Get()) b->Clicked.Subscribe(this, &GameplayButton::OnButtonClicked);
    EventBus::WaveReady.Subscribe(this, &GameplayButton::OnWaveReady);
    EventBus::WaveCompleted.Subscribe(this, &GameplayButton::OnWaveCompleted);
}

// The wave events are global and the tween callbacks capture this, so both must be let go before
// the component is gone.
void GameplayButton::OnDestroy() {
    EventBus::WaveReady.Unsubscribe(this, &GameplayButton::OnWaveReady);
    EventBus::WaveCompleted.Unsubscribe(this, &GameplayButton::OnWaveCompleted);
    fillAnimation.Kill();
    scaleUpAnimation.Kill();
}

void GameplayButton::OnButtonClicked() {
    if (isActive && !isBlocked) Click.Raise();
}

void GameplayButton::OnWaveReady(int) { isActive = true; }

void GameplayButton::OnWaveCompleted(int) { isActive = false; }

bool GameplayButton::Interactable() const { return button && button->Interactable(); }

bool GameplayButton::IsFullRadial() const { return activeState && activeState->FillAmount() == 1.0f; }

float GameplayButton::RadialValue() const { return activeState ? activeState->FillAmount() : 0.0f; }

void GameplayButton::SetInteractable(bool value) {
    if (auto* ring = activeState.Get()) ring->gameObject()->SetActive(value);
    if (auto* b = button.Get()) b->SetInteractable(value);
    if (auto* glow = glowEffect.Get()) glow->SetActive(value);
    for (const auto& effect : grayscaleEffects)
        if (auto* image = effect.Get()) image->SetGreyedOut(!value);
}

void GameplayButton::SetValue(int value) {
    if (auto* text = valueText.Get()) text->SetText(std::to_string(value));
}

void GameplayButton::SetRadial(float value, float duration) {
    // Copied: completing the tween clears the member from its callback.
    const Platform::TweenHandle running = fillAnimation;
    // The old fill must land before the new one reads its start. With a fill from 0 to 1 caught at
    // 0.4, the next call starts from 1, not 0.4.
    running.Complete();
    fillAnimation = {};
    Platform::UI::Image* ring = activeState.Get();
    if (!ring) return;
    // Written as a negation so that a NaN duration, like zero or a negative one, sets the value at
    // once.
    if (!(duration > 0.0f)) {
        ring->SetFillAmount(value);
        return;
    }
    fillAnimation = Platform::Tweens::Value(this, ring->FillAmount(), value, duration,
                                            [this](float v) {
                                                if (auto* image = activeState.Get()) image->SetFillAmount(v);
                                            })
                        .SetEase(Platform::Ease::Linear)
                        .OnComplete([this] { fillAnimation = {}; });
}

void GameplayButton::AnimateScaleUp() {
    const Platform::TweenHandle running = scaleUpAnimation;
    running.Complete();
    scaleUpAnimation = {};
    Platform::UI::UIRect* pivot = rootPivot.Get();
    if (!pivot) return;
    Platform::Transform* t = pivot->transform();
    // The target builds on the current scale, so the earlier pulse is completed first. From 1 it
    // goes to 1.25 and back in 0.25 seconds; begun midway at 1.1 it would aim for 1.35 and settle
    // at 1.1.
    scaleUpAnimation = Platform::Tweens::Scale(t, t->LocalScale() + glm::vec3(ScaleUpAmount), ScaleUpHalfDuration)
                           .SetEase(Platform::Ease::InOutQuad)
                           .SetLoops(2, Platform::LoopType::Yoyo)
                           .OnComplete([this] { scaleUpAnimation = {}; });
}

} // namespace Vorad::UI
