/*
 * Moves an image's fill from 0 to 1 with a linear tween and raises an event at the end. Starting,
 * stopping and destroying share one tween handle, so at most one fill runs at a time.
 */
#include "UI/BattlerJoiningIndicator.h"

#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/FieldReader.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(BattlerJoiningIndicator);

void BattlerJoiningIndicator::Serialize(Platform::FieldReader& r) { r.Optional("imageSlider", imageSlider); }

float BattlerJoiningIndicator::Fill() const { return imageSlider ? imageSlider->FillAmount() : 0.0f; }

void BattlerJoiningIndicator::SetFill(float value) {
    if (auto* image = imageSlider.Get()) image->SetFillAmount(value);
}

void BattlerJoiningIndicator::StartJoining() {
    fillTween.Kill();
    SetFill(0.0f);
    const auto* parameters = Global::GeneralParameters();
    const float joinTime = parameters ? parameters->joinTime : GeneralParameters{}.joinTime;
    fillTween = Platform::Tweens::Value(this, 0.0f, 1.0f, joinTime, [this](float v) { SetFill(v); })
                    .SetEase(Platform::Ease::Linear)
                    .OnComplete([this] {
                        // Cleared before the event: a listener that calls StartJoining stores a
                        // new tween here, and clearing afterwards would lose it.
                        fillTween = {};
                        OnFillComplete.Raise();
                    });
}

void BattlerJoiningIndicator::StopFilling() {
    fillTween.Kill();
    fillTween = {};
}

// The tween's callbacks use this, so it must not outlive the component.
void BattlerJoiningIndicator::OnDestroy() { fillTween.Kill(); }

} // namespace Vorad::UI
