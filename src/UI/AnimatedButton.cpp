#include "UI/AnimatedButton.h"

#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(AnimatedButton);

void AnimatedButton::OnCreated() { scaleMultiplier = ScaleMultiplier; }

void AnimatedButton::OnPress() {
    ButtonUI::OnPress();
    AnimateScale(1.0f, scaleMultiplier);
}

void AnimatedButton::OnUnpress() {
    ButtonUI::OnUnpress();
    AnimateScale(scaleMultiplier, 1.0f);
}

void AnimatedButton::AnimateScale(float from, float to) {
    // The base may have raised events whose listeners destroyed the button.
    if (IsDestroying()) return;
    scaleTween.Kill();
    transform()->SetLocalScale(glm::vec3(from));
    // Unscaled: buttons keep animating while the game is paused.
    scaleTween =
        Platform::Tweens::Scale(transform(), to, ScaleDuration).SetEase(Platform::Ease::Linear).SetUpdate(true);
}

} // namespace Vorad::UI
