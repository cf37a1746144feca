#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform::UI {
class Image;
class Slider;
class Text;
} // namespace Platform::UI

namespace Vorad::UI {

// A unit's health over its head: the main bar jumps to the new health, a
// trailing bar behind it follows over speedUpdateSlider seconds so a hit shows
// how much it took. Bars are fill images, or sliders with useSliders.
class HealthBar : public Platform::Component {
public:
    void SetHealth(float currentHP, float maxHP);
    // The unit's strength, for bars that show one.
    void SetDamage(int damage);
    // Health below one reads 0 instead of 1 (units that show it while dying).
    void AllowZeroValue() { isZeroValueAvailable = true; }

    // The number a bar shows for the health.
    static int ShownValue(float currentHP, bool zeroAllowed);

    float MainValue() const;
    float BackValue() const;
    const Platform::TweenHandle& FillAnimation() const { return fillAnimation; }
    bool IsZeroValueAvailable() const { return isZeroValueAvailable; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetMain(float value);
    void SetBack(float value);

    Platform::Ref<Platform::UI::Text> damageText;
    bool useSliders = false;
    Platform::Ref<Platform::UI::Image> mainImageSlider;
    Platform::Ref<Platform::UI::Image> backImageSlider;
    Platform::Ref<Platform::UI::Slider> mainSlider;
    Platform::Ref<Platform::UI::Slider> backSlider;
    Platform::Ref<Platform::UI::Text> hpValueText;
    float speedUpdateSlider = 0.3f;
    Platform::TweenHandle fillAnimation;
    bool isZeroValueAvailable = false;
};

} // namespace Vorad::UI
