#include "UI/PopupEscapeCloser.h"

#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/EventSystem.h"
#include "UI/ButtonUI.h"
#include "UI/PopupBase.h"
#include "UI/UIController.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(PopupEscapeCloser);

// The update loop may still be waking up beside it; from the first frame on it is there.
void PopupEscapeCloser::Start() {
    started = true;
    Register();
}

void PopupEscapeCloser::OnEnable() {
    if (started) Register();
}

void PopupEscapeCloser::Register() {
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

void PopupEscapeCloser::OnDisable() {
    // Only a registration is undone: a stray removal would cancel a later add.
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

ScreenBase* PopupEscapeCloser::TopScreen() {
    auto* ui = UIController::Instance();
    Platform::Transform* screens = ui ? ui->ScreensContainer() : nullptr;
    if (!screens) return nullptr;
    // Later siblings are drawn on top.
    for (int i = screens->ChildCount() - 1; i >= 0; --i) {
        Platform::GameObject* object = screens->GetChild(i)->gameObject();
        if (!object->ActiveInHierarchy()) continue;
        if (auto* screen = object->GetComponent<ScreenBase>()) return screen;
    }
    return nullptr;
}

PopupBase* PopupEscapeCloser::Target() {
    auto* popup = dynamic_cast<PopupBase*>(TopScreen());
    return popup && !popup->IsHiding() ? popup : nullptr;
}

void PopupEscapeCloser::UpdateObject(UpdateLayer, float) {
    if (!Platform::Input::IsKeyPressedThisFrame(Platform::Key::Escape)) return;
    if (Platform::UI::EventSystem::TextInputWanted()) return;
    PopupBase* popup = Target();
    if (!popup) return;
    for (const auto& ref : popup->CloseButtons()) {
        ButtonUI* button = ref.Get();
        if (button && button->Interactable() && button->IsActiveAndEnabled()) {
            button->PerformClick();
            return;
        }
    }
}

} // namespace Vorad::UI
