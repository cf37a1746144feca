#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Vorad {

namespace UI {
class ButtonUI;
}

// Opens the settings pop-up, in lobby mode on the lobby's screens.
class SettingButton : public Platform::Component {
public:
    bool IsLobbyMode() const { return isLobbyMode; }
    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClicked();

    Platform::Ref<UI::ButtonUI> button;
    bool isLobbyMode = false;
    bool subscribed = false;
};

} // namespace Vorad
