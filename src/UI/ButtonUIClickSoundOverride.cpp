/*
 * Reads a button and a sound from data and gives the sound to the button in Awake, or logs a
 * warning when there is no button.
 */
#include "UI/ButtonUIClickSoundOverride.h"

#include "Platform/FieldReader.h"
#include "Platform/Log.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ButtonUIClickSoundOverride);

void ButtonUIClickSoundOverride::Serialize(Platform::FieldReader& r) { r("button", button)("sound", sound); }

void ButtonUIClickSoundOverride::Awake() {
    if (ButtonUI* b = button.Get())
        b->OverrideClickSound(sound);
    else
        Platform::Log::Warning("ButtonUIClickSoundOverride on '", gameObject()->Name(), "' has no button");
}

} // namespace Vorad::UI
