/*
 * Gives access to the current controller, holds the containers for UI elements and toggles or
 * removes screens. SetScreenEnabled and DestroyScreen finish with CheckLobbyState, which looks for
 * the topmost live screen and raises a lobby event when the lobby gains or loses that place.
 */
#include "UI/UIController.h"

#include "EventBus.h"
#include "Platform/TypeRegistry.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(UIController);

void UIController::Serialize(Platform::FieldReader& r) {
    r("screensContainer", screensContainer)("healthBarsContainer", healthBarsContainer);
    r("positionTipContainer", positionTipContainer)("battlerJoiningIndicatorsContainer",
                                                    battlerJoiningIndicatorsContainer);
    r("messageContainer", messageContainer)("floatingTextContainer", floatingTextContainer);
}

void UIController::Awake() { instance = this; }

void UIController::OnDestroy() {
    // Another controller may have taken over in its own Awake; destroying the older one must not
    // clear the newer one's entry.
    if (instance == this) instance = nullptr;
}

void UIController::SetScreenEnabled(ScreenBase* screen, bool value) {
    if (!screen) return;
    screen->gameObject()->SetActive(value);
    CheckLobbyState();
}

void UIController::DestroyScreen(ScreenBase* screen) {
    if (!screen) return;
    // Hide switches input off and raises ScreenHide; the immediate destruction after it means the
    // fade is not played out.
    screen->Hide();
    Platform::DestroyImmediate(screen->gameObject());
    CheckLobbyState();
}

void UIController::DestroyAllScreens() {
    // Collected as Refs before anything is destroyed: removing one screen can take a nested one
    // with it, and the check in the second loop then skips it. Inactive screens and the loading
    // screen are left alone.
    std::vector<Platform::Ref<ScreenBase>> screens;
    for (ScreenBase* s : GetAllScreens())
        if (s->gameObject()->ActiveInHierarchy() && !dynamic_cast<LoadingScreen*>(s)) screens.emplace_back(s);
    for (auto& s : screens)
        if (s) Platform::DestroyImmediate(s->gameObject());
}

void UIController::ShowLoadingScreen(std::function<void()> onShownCallback) {
    ShowScreen<LoadingScreen>(nullptr, std::move(onShownCallback));
}

void UIController::HideLoadingScreen(std::function<void()> onHiddenCallback) {
    HideScreen<LoadingScreen>(std::move(onHiddenCallback));
}

std::vector<ScreenBase*> UIController::GetAllScreens() const {
    std::vector<ScreenBase*> all;
    gameObject()->GetComponentsInChildren(all, true);
    return all;
}

void UIController::CheckLobbyState() {
    ScreenBase* top = nullptr;
    if (Platform::Transform* container = screensContainer.Get()) {
        for (int i = 0; i < container->ChildCount(); ++i) {
            Platform::GameObject* child = container->GetChild(i)->gameObject();
            if (!child->ActiveInHierarchy() || child->IsDestroyRequested()) continue;
            auto* screen = child->GetComponent<ScreenBase>();
            // No break here, so the last matching child wins. With the lobby first and a popup
            // after it, the popup is on top; once the popup starts hiding, the lobby is.
            if (screen && !screen->IsHiding()) top = screen;
        }
    }
    const bool lobbyOnTop = top && dynamic_cast<LobbyScreen*>(top);
    if (lobbyOnTop && !isLobbyScreenActive) {
        // The flag changes before the event, so a listener that leads back into this method does
        // not raise it again.
        isLobbyScreenActive = true;
        EventBus::LobbyScreenActivated.Raise();
    } else if (!lobbyOnTop && isLobbyScreenActive) {
        isLobbyScreenActive = false;
        EventBus::LobbyScreenDeactivated.Raise();
    }
}

} // namespace Vorad::UI
