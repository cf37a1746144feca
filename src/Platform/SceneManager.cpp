/*
 * Keeps the loaded scenes and takes them through loading, activation and unloading. The async
 * calls queue a request and hand back an AsyncOperation; Step then finishes the pending unloads
 * and advances the front load by one stage, so a load needs at least three steps. Both load paths
 * end in Activate, which lists the scene before its objects run their lifecycle. The scene list
 * owns the scenes, and DestroyScene takes them out again and picks a new active scene when needed.
 */
#include "Platform/SceneManager.h"

#include <algorithm>

#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Scene.h"
#include "Platform/TemplateBuilder.h"
#include "Platform/Transform.h"

namespace Platform {

namespace {
SceneManager* g_instance = nullptr;
// Load stages, one per frame: read and check the file, build the objects
// (progress 0.9), then wait for activation.
constexpr float kReadProgress = 0.45f;
constexpr float kBuiltProgress = 0.9f;
} // namespace

SceneManager::SceneManager() { g_instance = this; }

SceneManager::~SceneManager() {
    // Code run while objects are torn down can still reach the manager through Instance, so the
    // pointer is cleared afterwards.
    UnloadAll();
    // A manager created later has taken over the pointer and must keep it.
    if (g_instance == this) g_instance = nullptr;
}

SceneManager* SceneManager::Instance() { return g_instance; }

Scene* SceneManager::CreateScene(const std::string& path) {
    auto scene = std::make_unique<Scene>(path);
    scene->loaded_ = true;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    if (!active_) active_ = raw;
    return raw;
}

Scene* SceneManager::LoadSceneImmediate(const std::string& path) {
    auto json = Assets::Json(path);
    auto scene = std::make_unique<Scene>(path);
    // Built before it is listed: if the file is broken, the exception leaves the list of scenes as
    // it was.
    TemplateBuilder::BuildScene(*json, path, scene.get());
    Scene* raw = scene.get();
    Activate(std::move(scene));
    return raw;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path) {
    auto op = std::make_shared<AsyncOperation>();
    loads_.push_back(Load{path, op, nullptr, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    // The index becomes a pointer now, because positions shift when another scene is unloaded
    // before this request runs.
    Scene* scene = GetSceneAt(index);
    if (!scene || index == 0) {
        // Nothing to unload (the base scene never is): done at once.
        op->progress_ = 1;
        op->done_ = true;
        return op;
    }
    unloads_.push_back(Unload{scene, op});
    return op;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return scenes_[static_cast<size_t>(index)].get();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : scenes_) {
        // The address is matched before the scene is read, so null or a destroyed scene gives
        // false without being dereferenced.
        if (s.get() == scene && scene->loaded_) {
            active_ = scene;
            return true;
        }
    }
    return false;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    raw->loaded_ = true;
    if (!active_) active_ = raw;
    // Lifecycle code may add, move or destroy roots, so the loop walks its own list of references
    // and skips a root that is gone by its turn.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : raw->roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) Lifecycle::Refresh(r.Get());
}

void SceneManager::DestroyScene(Scene* scene) {
    // A scene asked to unload twice is already gone the second time.
    if (std::none_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; })) return;
    // Roots last to first, like children.
    while (!scene->roots_.empty()) {
        GameObject* last = scene->roots_.back().get();
        Lifecycle::DestroyNow(last);
        // Pops the root only if DestroyNow left it in the list; comparing addresses does not touch
        // an object that may be freed.
        if (!scene->roots_.empty() && scene->roots_.back().get() == last) scene->roots_.pop_back();
    }
    // Looked up again, since code run during the teardown may have changed the list.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // Held until the function returns, so the scene is freed after active_ has stopped pointing at
    // it.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneManager::Step() {
    if (!unloads_.empty()) {
        std::vector<Unload> unloads;
        // Unloads requested during the teardown go into the emptied queue and wait for the next
        // step.
        unloads.swap(unloads_);
        for (auto& u : unloads) {
            DestroyScene(u.scene);
            u.op->progress_ = 1;
            u.op->done_ = true;
        }
    }
    // One load advances at a time, in request order.
    if (loads_.empty()) return;
    Load& load = loads_.front();
    switch (load.stage) {
    case 0:
    case 1:
        try {
            if (load.stage == 0) {
                (void)Assets::Json(load.path);
                load.op->progress_ = kReadProgress;
            } else {
                load.scene = std::make_unique<Scene>(load.path);
                TemplateBuilder::BuildScene(*Assets::Json(load.path), load.path, load.scene.get());
                load.op->progress_ = kBuiltProgress;
            }
            ++load.stage;
        } catch (...) {
            // A broken scene is reported once; later frames go on without it.
            loads_.erase(loads_.begin());
            throw;
        }
        break;
    default:
        // Without permission to activate, the built scene stays at 0.9 and holds back the loads
        // queued behind it.
        if (!load.op->allowActivation_) break;
        {
            // Operation and scene are taken out first: the erase ends the entry that load refers
            // to, and activation may queue more loads.
            auto op = load.op;
            auto scene = std::move(load.scene);
            loads_.erase(loads_.begin());
            Activate(std::move(scene));
            op->progress_ = 1;
            // Set after Activate, so whoever waits for the operation finds the objects already
            // refreshed.
            op->done_ = true;
        }
        break;
    }
}

void SceneManager::UnloadAll() {
    loads_.clear();
    unloads_.clear();
    while (!scenes_.empty()) DestroyScene(scenes_.back().get());
    active_ = nullptr;
}

void SceneManager::SetSceneOfSubtree(GameObject* root, Scene* scene) {
    root->scene_ = scene;
    for (auto& child : root->children_) SetSceneOfSubtree(child.get(), scene);
}

void SceneManager::MoveToScene(GameObject* root, Scene* scene) {
    // Only a root can be moved; a child belongs to its parent and follows it.
    if (!root || !scene || root->parent_ || root->scene_ == scene) return;
    std::unique_ptr<GameObject> owned = root->scene_ ? root->scene_->TakeRoot(root) : nullptr;
    if (!owned) return;
    scene->AddRoot(std::move(owned));
    SetSceneOfSubtree(root, scene);
    Lifecycle::Refresh(root);
}

} // namespace Platform
