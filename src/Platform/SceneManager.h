#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/AsyncOperation.h"

namespace Platform {

class GameObject;
class Scene;

// Loaded scenes in order (index 0 is the base scene) and the load and unload
// operations, stepped once per frame at its end.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Instance();

    // Loads and activates a scene file at once (the base scene at boot).
    Scene* LoadSceneImmediate(const std::string& path);
    // An empty, loaded scene (tests and generated content).
    Scene* CreateScene(const std::string& path);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int index);

    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    bool IsBusy() const { return !loads_.empty() || !unloads_.empty(); }

    // One step of every pending operation (end of frame).
    void Step();
    void UnloadAll();

    static void SetSceneOfSubtree(GameObject* root, Scene* scene);
    static void MoveToScene(GameObject* root, Scene* scene);

private:
    struct Load {
        std::string path;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<Scene> scene;
        int stage = 0;
    };
    struct Unload {
        Scene* scene;
        std::shared_ptr<AsyncOperation> op;
    };

    void Activate(std::unique_ptr<Scene> scene);
    void DestroyScene(Scene* scene);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::vector<Load> loads_;
    std::vector<Unload> unloads_;
};

} // namespace Platform
