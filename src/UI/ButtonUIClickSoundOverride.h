#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "SoundID.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

// Gives a button its own click sound in place of the general one.
class ButtonUIClickSoundOverride : public Platform::Component {
public:
    // For objects built in code: set before the object is activated.
    void SetTargets(ButtonUI* targetButton, const SoundID& clickSound) {
        button = Platform::Ref<ButtonUI>(targetButton);
        sound = clickSound;
    }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;

private:
    Platform::Ref<ButtonUI> button;
    SoundID sound;
};

} // namespace Vorad::UI
