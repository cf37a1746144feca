#pragma once

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"
#include "UI/ButtonUI.h"

namespace Platform {
class GameObject;
}

namespace Vorad::UI {

// One army colour to choose, with a tick when it is the chosen one.
class ArmyColorButton : public Platform::Component {
public:
    Platform::Event<> OnClick;

    void SetCheck(bool value);
    bool IsChecked() const;
    ButtonUI* Button() const { return button.Get(); }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonClicked() { OnClick.Raise(); }

    Platform::Ref<ButtonUI> button;
    Platform::Ref<Platform::GameObject> checkObject;
    bool subscribed = false;
};

} // namespace Vorad::UI
