#pragma once

#include <vector>

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform {
class GameObject;
namespace UI {
class Image;
class Text;
class UIRect;
} // namespace UI
} // namespace Platform

namespace Vorad::UI {

class ButtonUI;

// A skill's button in the battle screen: a touch button with a readiness ring
// whose fill shows the cooldown, a number (such as charges) and a pulse. It only
// clicks while a wave is running and its row is not blocked.
class GameplayButton : public Platform::Component {
public:
    static constexpr float ScaleUpAmount = 0.25f;
    static constexpr float ScaleUpHalfDuration = 0.125f;

    Platform::Event<> Click;

    bool Interactable() const;
    // The ring is full: the cooldown is over.
    bool IsFullRadial() const;
    float RadialValue() const;
    bool IsActive() const { return isActive; }
    bool IsBlocked() const { return isBlocked; }

    void SetInteractable(bool value);
    void SetBlockState(bool value) { isBlocked = value; }
    void SetValue(int value);
    // Ends a running fill at its end value, then fills linearly to value over
    // duration seconds of game time (at once for 0).
    void SetRadial(float value, float duration);
    // A short pulse of rootPivot, there and back.
    void AnimateScaleUp();

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClicked();
    void OnWaveReady(int wave);
    void OnWaveCompleted(int wave);

    Platform::Ref<ButtonUI> button;
    Platform::Ref<Platform::UI::UIRect> rootPivot;
    Platform::Ref<Platform::UI::Image> activeState;
    Platform::Ref<Platform::UI::Text> valueText;
    std::vector<Platform::Ref<Platform::UI::Image>> grayscaleEffects;
    Platform::Ref<Platform::GameObject> glowEffect;
    Platform::TweenHandle scaleUpAnimation;
    Platform::TweenHandle fillAnimation;
    bool isActive = false;
    bool isBlocked = false;
};

} // namespace Vorad::UI
