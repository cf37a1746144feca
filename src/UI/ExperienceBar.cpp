/*
 * Shows experience as a bar, a text and a level number. Both SetExperience overloads set the bar
 * first, either at once or through a tween, then the text, and end in SetLevel, which can also
 * play a sound and a pulse. SetProgress and Progress hide whether a slider or an image's fill
 * amount holds the value. A running tween is always ended before the bar is written again, so two
 * never compete for it.
 */
#include "UI/ExperienceBar.h"

#include "GeneralParameters.h"
#include "Platform/GameObject.h"
#include "Platform/Localization.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ExperienceBar);

namespace {
// "{0}" and "{1}" of a format replaced by the two numbers.
std::string Format(std::string format, int a, int b) {
    for (auto [key, value] : {std::pair{"{0}", a}, std::pair{"{1}", b}}) {
        for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at)) {
            const std::string text = std::to_string(value);
            // The 3 is the length of a key such as "{0}". With 30 and 100, "{0}/{1}" becomes
            // "30/{1}" and then "30/100".
            format.replace(at, 3, text);
            // Goes on after the inserted digits; every occurrence of the key is replaced, not just
            // the first.
            at += text.size();
        }
    }
    return format;
}
} // namespace

void ExperienceBar::Serialize(Platform::FieldReader& r) {
    r.Optional("useSlider", useSlider).Optional("mainSlider", mainSlider).Optional("slider", slider);
    r.Optional("experienceValueText", experienceValueText).Optional("levelBackground", levelBackground);
    r.Optional("levelText", levelText).Optional("levelTextFormat", levelTextFormat);
    r.Optional("speedUpdateSlider", speedUpdateSlider);
    if (speedUpdateSlider < 0) r.FailAt(r.ChildPath("speedUpdateSlider"), "cannot be negative");
}

float ExperienceBar::Progress() const {
    if (useSlider) return slider ? slider->Value() : 0.0f;
    return mainSlider ? mainSlider->FillAmount() : 0.0f;
}

void ExperienceBar::SetProgress(float value) {
    if (useSlider) {
        if (auto* s = slider.Get()) s->SetValueWithoutNotify(value);
    } else if (auto* image = mainSlider.Get()) {
        image->SetFillAmount(value);
    }
}

void ExperienceBar::SetExperience(int currentExperience, int maxExperience, int level, bool isAnimateBar,
                                  bool isAnimateLevel) {
    // The cast comes before the division, so 50 of 200 gives 0.25 and not an integer 0. A maximum
    // of 0 counts as full and avoids dividing by zero.
    const float target = maxExperience != 0 ? static_cast<float>(currentExperience) / maxExperience : 1.0f;
    if (isAnimateBar) {
        // Must come before Progress() is read below: the previous fill jumps to its end, and the
        // new one starts from there.
        fillAnimation.Complete();
        fillAnimation = Platform::Tweens::Value(this, Progress(), target, speedUpdateSlider, [this](float v) {
                            SetProgress(v);
                        }).OnComplete([this] { fillAnimation = {}; });
    } else {
        // Stops the tween where it is; left running, it would overwrite the value set next.
        fillAnimation.Kill();
        SetProgress(target);
    }
    if (auto* text = experienceValueText.Get())
        text->SetText(Format(levelTextFormat, currentExperience, maxExperience));
    SetLevel(level, isAnimateLevel);
}

void ExperienceBar::SetExperience(int level, bool isAnimateLevel) {
    fillAnimation.Kill();
    SetProgress(1.0f);
    if (auto* text = experienceValueText.Get()) text->SetText(Platform::Localization::Get(MaxLocalizationKey));
    SetLevel(level, isAnimateLevel);
}

void ExperienceBar::SetLevel(int level, bool animate) {
    if (animate) {
        if (const GeneralParameters* general = GeneralParameters::Instance()) general->levelAnimationSound.Play();
        if (auto* background = levelBackground.Get()) {
            // The running pulse is finished before the scale is read. Otherwise a pulse caught at
            // 1.1 would make the next one grow from 1.1 and settle there instead of at 1.
            levelPulse.Complete();
            Platform::Transform* t = background->transform();
            // There and back: two yoyo loops of a 0.2 growth.
            levelPulse = Platform::Tweens::Scale(t, t->LocalScale() + glm::vec3(0.2f), 0.25f)
                             .SetLoops(2, Platform::LoopType::Yoyo);
        }
    }
    if (auto* text = levelText.Get()) text->SetText(std::to_string(level));
}

} // namespace Vorad::UI
