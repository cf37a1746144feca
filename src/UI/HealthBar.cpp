/*
 * Shows a unit's health as two overlaid bars and a number. SetHealth finishes any running trail,
 * puts the back bar where the main bar stood, jumps the main bar to the new fraction and starts a
 * tween that carries the back bar there. Bar values are fractions from 0 to 1, and the Main and
 * Back helpers hide whether an image or a slider holds them.
 */
#include "UI/HealthBar.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "IntegerFormatter.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(HealthBar);

namespace {
// With a range of 0 to 200 and a value of 50 this gives 0.25. An empty range gives 0 instead of a
// division by zero.
float SliderFraction(const Platform::UI::Slider& s) {
    const float span = s.MaxValue() - s.MinValue();
    return span > 0.0f ? (s.Value() - s.MinValue()) / span : 0.0f;
}
void SetSliderFraction(Platform::UI::Slider& s, float fraction) {
    s.SetValueWithoutNotify(s.MinValue() + fraction * (s.MaxValue() - s.MinValue()));
}
// INT_MAX as a float rounds up to 2147483648, which no longer fits an int; INT_MAX - 127 is
// 2147483520, the largest float that does. NaN passes through std::clamp, so ShownValue rules it
// out before calling this.
int ClampToInt(float value) {
    return static_cast<int>(std::clamp(value, static_cast<float>(INT_MIN), static_cast<float>(INT_MAX - 127)));
}
} // namespace

void HealthBar::Serialize(Platform::FieldReader& r) {
    r.Optional("damageText", damageText).Optional("useSliders", useSliders);
    r.Optional("mainImageSlider", mainImageSlider).Optional("backImageSlider", backImageSlider);
    r.Optional("mainSlider", mainSlider).Optional("backSlider", backSlider);
    r.Optional("hpValueText", hpValueText).Optional("speedUpdateSlider", speedUpdateSlider);
    r.Optional("isZeroValueAvailable", isZeroValueAvailable);
    // The negated comparison also catches NaN, which fails any ordering test.
    if (!(speedUpdateSlider >= 0.0f) || !std::isfinite(speedUpdateSlider))
        r.FailAt(r.ChildPath("speedUpdateSlider"), "must be a number of seconds, 0 or more");
}

void HealthBar::Awake() {
    SetMain(1.0f);
    SetBack(1.0f);
}

// Bars come before the labels and markers added beside them, so those draw on top.
void HealthBar::Start() { transform()->SetAsFirstSibling(); }

// The tween's callbacks capture this, so it must not outlive the bar.
void HealthBar::OnDestroy() { fillAnimation.Kill(); }

// Health of 0.4 shows as 0 with zeroAllowed and as 1 without; 1.2 shows as 1 and 2, because the
// first case rounds down and the second up.
int HealthBar::ShownValue(float currentHP, bool zeroAllowed) {
    if (std::isnan(currentHP)) return zeroAllowed ? 0 : 1;
    if (zeroAllowed) return std::max(0, ClampToInt(std::floor(currentHP)));
    // A living unit never reads 0: anything up to one shows as 1.
    return currentHP > 1.0f ? ClampToInt(std::ceil(currentHP)) : 1;
}

float HealthBar::MainValue() const {
    if (useSliders) return mainSlider ? SliderFraction(*mainSlider) : 0.0f;
    return mainImageSlider ? mainImageSlider->FillAmount() : 0.0f;
}

float HealthBar::BackValue() const {
    if (useSliders) return backSlider ? SliderFraction(*backSlider) : 0.0f;
    return backImageSlider ? backImageSlider->FillAmount() : 0.0f;
}

void HealthBar::SetMain(float value) {
    if (useSliders) {
        if (auto* s = mainSlider.Get()) SetSliderFraction(*s, value);
    } else if (auto* image = mainImageSlider.Get()) {
        image->SetFillAmount(value);
    }
}

void HealthBar::SetBack(float value) {
    if (useSliders) {
        if (auto* s = backSlider.Get()) SetSliderFraction(*s, value);
    } else if (auto* image = backImageSlider.Get()) {
        image->SetFillAmount(value);
    }
}

void HealthBar::SetHealth(float currentHP, float maxHP) {
    // A hit during the trail: the old trail ends where it was going first. The
    // handle is copied as its completion clears the member.
    const Platform::TweenHandle running = fillAnimation;
    running.Complete();
    fillAnimation = {};

    const int shown = ShownValue(currentHP, isZeroValueAvailable);
    // No maximum (or a broken one) reads as an empty bar, never as NaN.
    float fraction = maxHP > 0.0f && std::isfinite(maxHP) ? currentHP / maxHP : 0.0f;
    fraction = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);

    // Must be read before SetMain overwrites it. Going from 80 to 50 of 100, the main bar drops to
    // 0.5 at once while the back bar starts at 0.8 and shrinks to 0.5.
    const float trailFrom = MainValue();
    SetBack(trailFrom);
    SetMain(fraction);
    if (auto* text = hpValueText.Get()) text->SetText(IntegerFormatter::FormatToShort(shown));

    fillAnimation = Platform::Tweens::Value(this, trailFrom, fraction, speedUpdateSlider, [this](float v) {
                        SetBack(v);
                    }).OnComplete([this] { fillAnimation = {}; });
}

void HealthBar::SetDamage(int damage) {
    if (auto* text = damageText.Get()) text->SetText(std::to_string(damage));
}

} // namespace Vorad::UI
