/*
 * Moves the game between lobby, battle and custom scenes by handing SceneLoader a scene and a set
 * of callbacks. GameInitialized leads to the lobby, whose start callback passes the player names
 * to LoadGameplayScene, and LeaveLevel leads back. The callbacks look up the other managers when
 * they run and pass over those that are absent. isLobby drops as soon as a battle or custom load
 * is requested, but rises only after the lobby scene has loaded.
 */
#include "GameController.h"

#include "AI/NavMeshManager.h"
#include "AudioManager.h"
#include "Battle/LevelController.h"
#include "Cameras/CameraController.h"
#include "EventBus.h"
#include "Extensions.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/TypeRegistry.h"
#include "Scenes/SceneLoader.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(GameController);

void GameController::Serialize(Platform::FieldReader& r) {
    r("lobbyScene", lobbyScene)("gameplayScene", gameplayScene);
    // Without an entry the random pick in LoadGameplayScene would find nothing and no battle could
    // load.
    if (gameplayScene.empty()) r.FailAt(r.ChildPath("gameplayScene"), "needs at least one battle scene");
}

void GameController::Awake() { instance = this; }

void GameController::Start() {
    EventBus::GameInitialized.Subscribe(this, &GameController::OnGameInitialized);
    subscribed = true;
}

void GameController::OnDestroy() {
    // The flag covers a component destroyed before its Start ran.
    if (subscribed) EventBus::GameInitialized.Unsubscribe(this, &GameController::OnGameInitialized);
    // A later controller may have taken over the pointer in its Awake; that one must stay.
    if (instance == this) instance = nullptr;
}

void GameController::OnGameInitialized() {
    LoadLobbyScene();
    if (auto* audio = AudioManager::Instance()) audio->PlayMainMusic();
}

void GameController::LoadLobbyScene() {
    auto parameters = std::make_shared<Scenes::LoadSceneParameters>();
    parameters->LoadingScreenShown = [] {
        // The lobby is seen through its own camera; the game's rig left over a round waits at
        // home for the next one.
        if (auto* cameras = Cameras::CameraController::Instance(); cameras && LevelController::Instance())
            cameras->ReturnHome();
        auto* ui = UI::UIController::Instance();
        if (!ui) return;
        // A lobby screen left from before is dropped; the lobby is always rebuilt fresh.
        if (auto* lobby = ui->GetScreen<UI::LobbyScreen>(); lobby && lobby->gameObject()->ActiveInHierarchy())
            ui->DestroyScreen(lobby);
        // Turns back on the screens that LoadCustomScene disabled. The loop runs over a snapshot
        // of Refs, so it holds even if enabling one screen changes the list or destroys another.
        std::vector<Platform::Ref<UI::ScreenBase>> screens;
        for (UI::ScreenBase* s : ui->GetAllScreens()) screens.emplace_back(s);
        for (auto& s : screens)
            if (s) ui->SetScreenEnabled(s.Get(), true);
    };
    // Captures this, here and in OnStartGame, so the controller must outlive both the load and the
    // lobby screen's use of the callback.
    parameters->SceneLoaded = [this] {
        auto lobbyParameters = std::make_shared<UI::LobbyScreen::Parameters>();
        lobbyParameters->OnStartGame = [this](const std::vector<std::string>& names) { LoadGameplayScene(names); };
        if (auto* ui = UI::UIController::Instance()) ui->ShowScreen<UI::LobbyScreen>(lobbyParameters);
        isLobby = true;
    };
    Scenes::SceneLoader::LoadScene(lobbyScene, parameters);
}

void GameController::LoadGameplayScene(const std::vector<std::string>& playerNames) {
    isLobby = false;
    auto parameters = std::make_shared<Scenes::LoadSceneParameters>();
    // The pick is an optional copy of the scene reference, empty when the list is.
    auto pick = Extensions::GetRandom(gameplayScene);
    if (!pick) return;
    lastGameplayScene = pick->scenePath;
    parameters->SceneLoaded = [names = playerNames, scene = pick->scenePath] {
        // Navigation is refreshed before Initialization starts the round in the new scene.
        if (auto* navigation = AI::NavMeshManager::Instance()) navigation->Refresh();
        if (auto* audio = AudioManager::Instance()) audio->PlayGameplayMusic();
        if (auto* level = LevelController::Instance())
            level->Initialization(names);
        else
            Platform::Log::Error("battle scene '", scene, "' has no LevelController: no round starts");
    };
    Scenes::SceneLoader::LoadScene(*pick, parameters);
}

void GameController::LeaveLevel() {
    LoadLobbyScene();
    // Requested at once, without waiting for SceneLoaded as battle and custom music do.
    if (auto* audio = AudioManager::Instance()) audio->PlayMainMusic();
}

// Wraps the caller's callbacks in place, running them before its own steps. Since the passed
// object itself is changed, give each load a fresh one; a reused one would gather wrapper upon
// wrapper.
void GameController::LoadCustomScene(const Scenes::SceneReference& scene,
                                     std::shared_ptr<Scenes::LoadSceneParameters> parameters) {
    isLobby = false;
    if (!parameters) parameters = std::make_shared<Scenes::LoadSceneParameters>();
    // Taken at call time, so screens that become active during the load are not disabled.
    std::vector<Platform::Ref<UI::ScreenBase>> active;
    if (auto* ui = UI::UIController::Instance())
        for (UI::ScreenBase* s : ui->GetAllScreens())
            if (s->gameObject()->ActiveInHierarchy()) active.emplace_back(s);
    auto callerShown = parameters->LoadingScreenShown;
    auto callerLoaded = parameters->SceneLoaded;
    // Copies the music and callback instead of capturing parameters, which would make the object
    // own itself and never be freed.
    parameters->SceneLoaded = [callerLoaded, music = parameters->Music] {
        if (callerLoaded) callerLoaded();
        if (auto* audio = AudioManager::Instance()) audio->PlayCustomMusic(music);
    };
    parameters->LoadingScreenShown = [callerShown, active] {
        if (callerShown) callerShown();
        if (auto* ui = UI::UIController::Instance())
            for (auto& s : active)
                if (s) ui->SetScreenEnabled(s.Get(), false);
    };
    Scenes::SceneLoader::LoadScene(scene, parameters);
}

} // namespace Vorad
