#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"
#include "Platform/Routine.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

// Repeats the button's click while it is held; a short tap clicks once at release.
class ButtonUIHoldable : public Platform::Component {
public:
    // For objects built in code: set before the object is activated.
    void SetButton(ButtonUI* value) { button = Platform::Ref<ButtonUI>(value); }
    void SetDelays(float first, float second, float repeatInterval);

    float FirstDelay() const { return firstDelay; }
    float SecondDelay() const { return secondDelay; }
    float Interval() const { return interval; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;

private:
    void OnPressed();
    void OnUnpressed();
    void Click();
    Platform::Routine ClickRoutine();

    Platform::Ref<ButtonUI> button;
    float firstDelay = 0.5f;
    float secondDelay = 0.3f;
    float interval = 0.1f;
    Platform::RoutineHandle clickCoroutine;
    bool isClickPerformed = false;
};

} // namespace Vorad::UI
