#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform {

class Component;
class Transform;
class Scene;

// A node of a scene: name, layer, active flag, a transform and components.
// Parents own their children; a scene owns its roots.
class GameObject final : public Object {
public:
    // Creates an active object in the active scene, or under parent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    // Template and scene building: no lifecycle until FinishBuild on the root.
    static GameObject* CreateUnbuilt(std::string name, GameObject* parent, Scene* scene);
    void FinishBuild();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool IsDestroyRequested() const { return destroyRequested_; }

    Transform* transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    // Null when the component did not survive its Awake.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Lifecycle;
    friend class SceneManager;

    GameObject(std::string name);
    friend class TemplateBuilder;

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    bool constructing_ = false; // built but not yet activated (scene or template build)
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Deferred to the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// At once: callbacks run, then the memory is released.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Moves a root object to the base scene, which lives for the whole process.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

} // namespace Platform
