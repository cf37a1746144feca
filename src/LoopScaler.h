#pragma once

#include "LoopAxe.h"
#include "Platform/Component.h"
#include "Platform/Tween/TweenHandle.h"

namespace Vorad {

// Endless back-and-forth motion for decorations: from its first frame it moves
// its local position and/or its scale towards _maxValue on the chosen axis (or
// all axes) over _duration seconds, and back, for ever.
class LoopScaler : public Platform::Component {
public:
    LoopAxe MoveAxe() const { return _moveAxe; }
    void SetMoveAxe(LoopAxe axe) { _moveAxe = axe; }
    LoopAxe ScaleAxe() const { return _scaleAxe; }
    void SetScaleAxe(LoopAxe axe) { _scaleAxe = axe; }
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value) { _maxValue = value; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

    // The running loops; inactive before the first frame or for `none`.
    Platform::TweenHandle MoveTween() const { return moveTween; }
    Platform::TweenHandle ScaleTween() const { return scaleTween; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;

private:
    LoopAxe _moveAxe = LoopAxe::none;
    LoopAxe _scaleAxe = LoopAxe::none;
    float _maxValue = 1;
    float _duration = 1;
    Platform::TweenHandle moveTween;
    Platform::TweenHandle scaleTween;
};

} // namespace Vorad
