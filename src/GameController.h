/*
 * Declares the component that owns the scene flow and the state kept between loads. Awake
 * publishes it through Instance, Start subscribes it to the initialisation event, and OnDestroy
 * undoes both.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Component.h"
#include "Scenes/LoadSceneParameters.h"
#include "Scenes/SceneReference.h"

namespace Vorad {

// Owns the scene flow: the lobby scene, and a battle scene picked at random
// for every round.
class GameController : public Platform::Component {
public:
    // Null before Awake and after the current instance is destroyed, so callers must check it.
    static GameController* Instance() { return instance; }

    void LoadLobbyScene();
    void LoadGameplayScene(const std::vector<std::string>& playerNames);
    // Draws a scene anew, so a restart can land in a different battle scene.
    void RestartLevel(const std::vector<std::string>& playerNames) { LoadGameplayScene(playerNames); }
    void LeaveLevel();
    void LoadCustomScene(const Scenes::SceneReference& scene, std::shared_ptr<Scenes::LoadSceneParameters> parameters);

    bool IsLobby() const { return isLobby; }
    const Scenes::SceneReference& LobbyScene() const { return lobbyScene; }
    const std::vector<Scenes::SceneReference>& GameplayScenes() const { return gameplayScene; }
    // The battle scene the last round load picked.
    const std::string& LastGameplayScene() const { return lastGameplayScene; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameInitialized();

    static inline GameController* instance = nullptr;
    Scenes::SceneReference lobbyScene;
    std::vector<Scenes::SceneReference> gameplayScene;
    bool isLobby = false;
    // Set by Start, so that OnDestroy unsubscribes only what was subscribed.
    bool subscribed = false;
    std::string lastGameplayScene;
};

} // namespace Vorad
