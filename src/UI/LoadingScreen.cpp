/*
 * Passes the scene loader's progress on to the screen's slider, listening from creation to
 * destruction. The last value is kept for Progress() even when no bar is set.
 */
#include "UI/LoadingScreen.h"

#include "Platform/TypeRegistry.h"
#include "Scenes/SceneLoader.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(LoadingScreen);

void LoadingScreen::OnCreated() {
    Scenes::SceneLoader::ProgressChanged.Subscribe(this, &LoadingScreen::OnProgressChanged);
}

void LoadingScreen::OnDestroy() {
    Scenes::SceneLoader::ProgressChanged.Unsubscribe(this, &LoadingScreen::OnProgressChanged);
}

void LoadingScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r.Optional("progressBar", progressBar);
}

void LoadingScreen::OnProgressChanged(float value) {
    progress = value;
    // The slider only mirrors the load, so its change listeners are not told.
    if (auto* bar = progressBar.Get()) bar->SetValueWithoutNotify(value);
}

} // namespace Vorad::UI
