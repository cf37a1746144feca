#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "MetaSystems/MetaSystemInfo.h"
#include "Platform/Object.h"
#include "Platform/Routine.h"
#include "Platform/Tween/TweenHandle.h"
#include "SoundID.h"
#include "UI/ScreenBase.h"

namespace Platform::UI {
class CanvasGroup;
class Image;
class Text;
} // namespace Platform::UI

namespace Vorad::UI {

// Announces a lobby feature that has just opened: its name and icon, then the
// icon flies to the feature's button in the lobby and the screen hides.
class NewMetaSystemScreen : public ScreenBase {
public:
    static constexpr float MovementDuration = 1.25f;
    static constexpr float FadeDuration = 0.25f;

    class Parameters : public ScreenParameters {
    public:
        MetaSystems::MetaSystemInfo MetaSystem;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    // Where the icon flies, in canvas units: the lobby's button of the feature,
    // the canvas origin for a feature without one.
    glm::vec3 GetButtonPosition() const;

    const MetaSystems::MetaSystemInfo* MetaSystem() const { return parameters ? &parameters->MetaSystem : nullptr; }
    float ShowDurationSeconds() const { return showDuration; }
    Platform::UI::Image* Icon() const;

    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnScreenShown() override;

private:
    Platform::Routine Present();

    Platform::Ref<Platform::UI::Text> nameText;
    Platform::Ref<Platform::UI::Image> icon;
    Platform::Ref<Platform::UI::CanvasGroup> fadingCanvasGroup;
    // Seconds the announcement stays before the icon flies.
    float showDuration = 1.5f;
    SoundID showSound;
    std::shared_ptr<Parameters> parameters;
    Platform::TweenHandle fade;
    Platform::TweenHandle scale;
    Platform::TweenHandle move;
};

} // namespace Vorad::UI
