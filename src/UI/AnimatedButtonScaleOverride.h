#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "UI/AnimatedButton.h"

namespace Vorad::UI {

// Gives an animated button its own pressed scale.
class AnimatedButtonScaleOverride : public Platform::Component {
public:
    // For objects built in code.
    void SetTargets(AnimatedButton* targetButton, float pressedScale) {
        button = Platform::Ref<AnimatedButton>(targetButton);
        scale = pressedScale;
    }

    void Serialize(Platform::FieldReader& r) override;

protected:
    // On the first frame: after the button's own creation step has set its default.
    void Start() override;

private:
    Platform::Ref<AnimatedButton> button;
    float scale = 0.9f;
};

} // namespace Vorad::UI
