/*
 * Holds a scene's root objects: AddRoot takes ownership, TakeRoot gives it back, and the lookups
 * hand out plain pointers that own nothing.
 */
#include "Platform/Scene.h"

#include <algorithm>

#include "Platform/GameObject.h"

namespace Platform {

Scene::~Scene() = default;

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    // Appends without emptying out first.
    for (auto& r : roots_) out.push_back(r.get());
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    // An object that is not a root here gives null and leaves the list unchanged.
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

} // namespace Platform
