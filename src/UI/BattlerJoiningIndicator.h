#pragma once

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform::UI {
class Image;
}

namespace Vorad::UI {

// The ring that fills while a battler joins a champion; full means joined.
class BattlerJoiningIndicator : public Platform::Component {
public:
    Platform::Event<> OnFillComplete;

    // From empty, over GeneralParameters::joinTime seconds of game time; a fill
    // already running starts over.
    void StartJoining();
    // The ring stays where it got to and no completion is raised.
    void StopFilling();

    float Fill() const;
    bool IsFilling() const { return fillTween.IsActive(); }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnDestroy() override;

private:
    void SetFill(float value);

    Platform::Ref<Platform::UI::Image> imageSlider;
    Platform::TweenHandle fillTween;
};

} // namespace Vorad::UI
