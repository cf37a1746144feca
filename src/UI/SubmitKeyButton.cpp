#include "UI/SubmitKeyButton.h"

#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/EventSystem.h"
#include "UI/ButtonUI.h"
#include "UI/FocusNavigator.h"
#include "UI/PopupEscapeCloser.h"
#include "UI/ScreenBase.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(SubmitKeyButton);

void SubmitKeyButton::Start() {
    started = true;
    Register();
}

void SubmitKeyButton::OnEnable() {
    if (started) Register();
}

void SubmitKeyButton::Register() {
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

void SubmitKeyButton::OnDisable() {
    // Only a registration is undone: a stray removal would cancel a later add.
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

bool SubmitKeyButton::IsArmed() const {
    auto* button = GetComponent<ButtonUI>();
    if (!button || !button->Interactable() || !button->IsActiveAndEnabled()) return false;
    if (Platform::UI::EventSystem::TextInputWanted()) return false;
    // With the focus ring up, Enter presses the button the player has picked.
    if (FocusNavigator::TakesConfirm()) return false;
    ScreenBase* screen = PopupEscapeCloser::TopScreen();
    // Only the screen on top answers, and not while it is on its way out.
    return screen && !screen->IsHiding() && transform()->IsChildOf(screen->transform());
}

void SubmitKeyButton::UpdateObject(UpdateLayer, float) {
    if (!Platform::Input::IsKeyPressedThisFrame(Platform::Key::Enter) || !IsArmed()) return;
    GetComponent<ButtonUI>()->PerformClick();
}

} // namespace Vorad::UI
