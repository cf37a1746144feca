/*
 * Runs a scene change as a chain: the loading screen shows, its callback starts a coroutine, and
 * that unloads the old content scene, loads and activates the new one, then hides the screen. The
 * parameters are shared along the chain, so the caller's callbacks outlive the call.
 */
#include "Scenes/SceneLoader.h"

#include <algorithm>

#include "CoroutinesHolder.h"
#include "Platform/Assets.h"
#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"
#include "Platform/SceneManager.h"
#include "UI/LoadingScreen.h"
#include "UI/UIController.h"

namespace Vorad::Scenes {

namespace {
// The engine reports progress up to 0.9 while activation is held back.
constexpr float kActivationProgress = 0.9f;

// The listeners are static, so a process reset has to drop them explicitly.
const bool registered = [] {
    Platform::ProcessStatics::OnReset([] { SceneLoader::ProgressChanged.Clear(); });
    return true;
}();
} // namespace

// Null parameters become an empty set, so later steps test only the callbacks. Without a UI
// controller nothing loads and no callback runs.
void SceneLoader::LoadScene(const SceneReference& scene, std::shared_ptr<LoadSceneParameters> parameters) {
    if (!parameters) parameters = std::make_shared<LoadSceneParameters>();
    auto* ui = UI::UIController::Instance();
    if (!ui) return;
    ui->ShowScreen<UI::LoadingScreen>(nullptr, [scene, parameters] {
        if (parameters->LoadingScreenShown) parameters->LoadingScreenShown();
        // On the holder, so the load survives the scene that asked for it.
        if (auto* holder = CoroutinesHolder::Instance()) holder->StartRoutine(LoadRoutine(scene, parameters));
    });
}

// Takes its arguments by value: the coroutine outlives the caller's frame, and references would
// dangle across its suspensions.
Platform::Routine SceneLoader::LoadRoutine(SceneReference scene, std::shared_ptr<LoadSceneParameters> parameters) {
    auto* scenes = Platform::SceneManager::Instance();
    // With a single scene there is no content to unload. Waiting for the unload frees index 1 for
    // the new scene, which is fetched from there below.
    if (scenes->SceneCount() > 1) {
        auto unload = scenes->UnloadSceneAsync(1);
        while (!unload->IsDone()) co_await Platform::NextFrame{};
        Platform::Assets::UnloadUnused();
    }
    Platform::Log::Info("loading scene ", scene.scenePath);
    auto load = scenes->LoadSceneAsync(scene.scenePath);
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        if (ProgressChanged.HasListeners())
            ProgressChanged.Raise(std::clamp(load->Progress() / kActivationProgress, 0.0f, 1.0f));
        // Activation was held back above, so the load can finish only after this releases it. A
        // raw progress of 0.45 was reported as 0.5.
        if (load->Progress() >= kActivationProgress) load->SetAllowSceneActivation(true);
        co_await Platform::NextFrame{};
    }
    scenes->SetActiveScene(scenes->GetSceneAt(1));
    Platform::Log::Info("scene ", scene.scenePath, " is active");
    if (parameters->SceneLoaded) parameters->SceneLoaded();
    if (auto* ui = UI::UIController::Instance()) ui->HideScreen<UI::LoadingScreen>(parameters->LoadingScreenHidden);
}

} // namespace Vorad::Scenes
