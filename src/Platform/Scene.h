#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

// A loaded scene: the root objects it owns. Index 0 is the base scene.
class Scene {
public:
    explicit Scene(std::string path) : path_(std::move(path)) {}
    ~Scene();

    const std::string& Path() const { return path_; }
    // Activated scenes run the lifecycle of their objects.
    bool IsLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    void GetRootObjects(std::vector<GameObject*>& out) const;
    int RootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;
    friend class TemplateBuilder;

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);

    std::string path_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace Platform
