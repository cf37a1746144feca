/*
 * Declares a bar that can be backed by either of two widgets, chosen by useSlider, with optional
 * texts and a level badge that pulses. The two tween handles are kept so that a new call can end
 * the animation still running from the last one.
 */
#pragma once

#include <string>

#include "Platform/Component.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Image;
class Slider;
class Text;
} // namespace Platform::UI

namespace Vorad::UI {

// A hero's experience within its level, and the level number.
class ExperienceBar : public Platform::Component {
public:
    static constexpr const char* MaxLocalizationKey = "max";

    virtual void SetExperience(int currentExperience, int maxExperience, int level, bool isAnimateBar,
                               bool isAnimateLevel);
    // At the maximum level: a full bar and the "max" text.
    virtual void SetExperience(int level, bool isAnimateLevel);

    // An empty handle once an animated fill has completed, since its completion callback clears
    // it.
    const Platform::TweenHandle& FillAnimation() const { return fillAnimation; }
    float Progress() const;

    void Serialize(Platform::FieldReader& r) override;

private:
    void SetProgress(float value);
    void SetLevel(int level, bool animate);

    // True drives slider, false drives mainSlider, which is an image despite its name.
    bool useSlider = false;
    Platform::Ref<Platform::UI::Image> mainSlider;
    Platform::Ref<Platform::UI::Slider> slider;
    Platform::Ref<Platform::UI::Text> experienceValueText;
    Platform::Ref<Platform::GameObject> levelBackground;
    Platform::Ref<Platform::UI::Text> levelText;
    // Shapes the experience text, not the level: {0} is the current experience and {1} the
    // maximum.
    std::string levelTextFormat = "{0}/{1}";
    // Duration of the animated fill in seconds, so a larger number is slower.
    float speedUpdateSlider = 0.3f;
    Platform::TweenHandle fillAnimation;
    Platform::TweenHandle levelPulse;
};

} // namespace Vorad::UI
