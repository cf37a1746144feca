#pragma once

#include <string>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"
#include "UI/ButtonUI.h"
#include "UI/Lobby/ETabType.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class LayoutElement;
class Text;
} // namespace Platform::UI

namespace Vorad::UI {

// One bottom tab of the lobby: normal, selected or locked, its width easing
// towards the selected or the normal width.
class LobbyTab : public Platform::Component, public IUpdatable {
public:
    Platform::Event<> Clicked;

    ETabType TabType() const { return tabType; }
    ButtonUI* Button() const { return button.Get(); }
    float TargetWidth() const { return targetWidth; }
    float PreferredWidth() const;

    void SetState(bool selected);
    // Shows the tab as locked until the given level.
    void Lock(int level);

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnButtonClicked() { Clicked.Raise(); }
    void SetPreferredWidth(float width);

    ETabType tabType = ETabType::Home;
    Platform::Ref<ButtonUI> button;
    Platform::Ref<Platform::GameObject> normalStateObject;
    Platform::Ref<Platform::GameObject> selectedStateObject;
    Platform::Ref<Platform::GameObject> lockedStateObject;
    Platform::Ref<Platform::UI::Text> lockText;
    Platform::Ref<Platform::UI::LayoutElement> layoutElement;
    std::string lockTextFormatLocalization;
    float normalWidth = 190.0f;
    float selectedWidth = 300.0f;
    float widthLerpSpeed = 10.0f;
    float targetWidth = 0.0f;
    bool isInitialized = false;
};

} // namespace Vorad::UI
