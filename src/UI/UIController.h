/*
 * Keeps screens as children of one component and opens, finds and closes them by class. ShowScreen
 * first searches for a screen of the class and otherwise instantiates its template, connects the
 * callbacks and calls Show; HideScreen runs the opposite way. There is no list of open screens:
 * lookups walk the controller's children, so screensContainer has to lie under the controller for
 * created screens to be found again. The lobby flag is refreshed after a show and whenever a
 * screen made by ShowScreen reports that it is hidden.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Assets.h"
#include "Platform/Component.h"
#include "Platform/GameObject.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/TypeName.h"
#include "UI/IGameplayScreen.h"
#include "UI/ScreenBase.h"

namespace Vorad::UI {

class LoadingScreen;

// Creates screens from "Screens/" + class name on top of the open ones, hides
// and destroys them, and tracks whether the lobby screen is the topmost one.
class UIController : public Platform::Component {
public:
    static UIController* Instance() { return instance; }

    // Returns the open screen of class T or creates one. When one is already open, the new
    // parameters are dropped and the callback runs before the method returns.
    template <class T>
    T* ShowScreen(std::shared_ptr<ScreenParameters> parameters = nullptr,
                  std::function<void()> onShownCallback = nullptr) {
        T* screen = GetScreen<T>();
        if (screen && !screen->IsHiding()) {
            // Already open: keep it as it is.
            if (onShownCallback) onShownCallback();
            return screen;
        }
        // Reached with no screen of the class or with one that is hiding. A hiding screen is not
        // revived; a new one is created beside it.
        screen = CreateScreen<T>();
        // Without an object nothing is shown and onShownCallback does not run, so callers have to
        // allow for null.
        if (!screen) return nullptr;
        if (onShownCallback) screen->OnShown.Subscribe(screen, [cb = std::move(onShownCallback)] { cb(); });
        // Both subscriptions come before Show, so the handlers are in place whatever Show triggers
        // on its way.
        screen->OnHidden.Subscribe(this, [this] { CheckLobbyState(); });
        screen->Show(std::move(parameters));
        CheckLobbyState();
        return screen;
    }

    // The callback runs in every case: through OnHidden for an active screen, and at once when the
    // screen is inactive or does not exist.
    template <class T>
    void HideScreen(std::function<void()> onHiddenCallback = nullptr) {
        T* screen = GetScreen<T>();
        if (screen && screen->gameObject()->ActiveInHierarchy()) {
            if (onHiddenCallback) screen->OnHidden.Subscribe(screen, [cb = std::move(onHiddenCallback)] { cb(); });
            screen->Hide();
            return;
        }
        // An inactive screen is destroyed directly instead of going through Hide, so its OnHidden
        // is not what calls the callback.
        if (screen) Platform::DestroyImmediate(screen->gameObject());
        if (onHiddenCallback) onHiddenCallback();
    }

    // The first screen of class T under the controller, active or not.
    template <class T>
    T* GetScreen() const {
        return gameObject()->template GetComponentInChildren<T>(true);
    }
    // Unlike GetScreen, this leaves out inactive objects, so a screen can be found by GetScreen
    // while this returns false.
    template <class T>
    bool IsOnScreen() const {
        std::vector<T*> all;
        gameObject()->GetComponentsInChildren(all, false);
        return !all.empty();
    }

    // The first component under the controller, active or not, that is the battle screen.
    IGameplayScreen* GetGameplayScreen() const { return gameObject()->GetComponentInChildren<IGameplayScreen>(true); }

    void SetScreenEnabled(ScreenBase* screen, bool value);
    void DestroyScreen(ScreenBase* screen);
    void DestroyAllScreens();
    void ShowLoadingScreen(std::function<void()> onShownCallback);
    void HideLoadingScreen(std::function<void()> onHiddenCallback);
    // Every screen under the controller, inactive ones included, in child order.
    std::vector<ScreenBase*> GetAllScreens() const;

    bool IsLobbyScreenActive() const { return isLobbyScreenActive; }
    Platform::Transform* ScreensContainer() const { return screensContainer.Get(); }
    Platform::Transform* HealthBarsContainer() const { return healthBarsContainer.Get(); }
    Platform::Transform* PositionTipContainer() const { return positionTipContainer.Get(); }
    Platform::Transform* BattlerJoiningIndicatorsContainer() const { return battlerJoiningIndicatorsContainer.Get(); }
    Platform::Transform* MessageContainer() const { return messageContainer.Get(); }
    Platform::Transform* FloatingTextContainer() const { return floatingTextContainer.Get(); }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Returns null when the template gives no object, but throws when the object lacks a T
    // component.
    template <class T>
    T* CreateScreen() {
        const std::string path = "Screens/" + Platform::SimpleTypeName<T>();
        Platform::GameObject* object = Platform::Instantiate(path, screensContainer.Get());
        if (!object) return nullptr;
        // Siblings later in the order draw on top, so the newest screen covers the others.
        object->transform()->SetAsLastSibling();
        T* screen = object->GetComponent<T>();
        if (!screen) {
            // The object is destroyed before the throw, so no screenless copy stays in the
            // container.
            Platform::DestroyImmediate(object);
            throw Platform::AssetError(Platform::Assets::Label(path), "",
                                       "the template has no " + Platform::SimpleTypeName<T>());
        }
        return screen;
    }
    void CheckLobbyState();

    // Starts null, so Instance() can return null.
    static inline UIController* instance = nullptr;
    // Parent of the screens that CreateScreen instantiates.
    Platform::Ref<Platform::Transform> screensContainer;
    Platform::Ref<Platform::Transform> healthBarsContainer;
    Platform::Ref<Platform::Transform> positionTipContainer;
    Platform::Ref<Platform::Transform> battlerJoiningIndicatorsContainer;
    Platform::Ref<Platform::Transform> messageContainer;
    Platform::Ref<Platform::Transform> floatingTextContainer;
    // Cached result for IsLobbyScreenActive; it is only as fresh as the last update, not worked
    // out on each call.
    bool isLobbyScreenActive = false;
};

} // namespace Vorad::UI
