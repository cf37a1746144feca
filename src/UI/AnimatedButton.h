#pragma once

#include "Platform/Tween/TweenHandle.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

// A button that grows while pressed and shrinks back when let go.
class AnimatedButton : public ButtonUI {
public:
    static constexpr float ScaleMultiplier = 1.2f;
    static constexpr float ScaleDuration = 0.05f;

    void OverrideScale(float scale) { scaleMultiplier = scale; }
    float ScaleMultiplierValue() const { return scaleMultiplier; }

protected:
    void Awake() override { OnCreated(); }
    virtual void OnCreated();
    void OnPress() override;
    void OnUnpress() override;

private:
    void AnimateScale(float from, float to);

    float scaleMultiplier = ScaleMultiplier;
    Platform::TweenHandle scaleTween;
};

} // namespace Vorad::UI
