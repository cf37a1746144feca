/*
 * Builds scene nodes and hands each to its owner, the parent's child list or a scene's root list,
 * keeping a raw pointer to return. Links and flags are set here, while callbacks are left to
 * Lifecycle, which works out activity from those links. Linking therefore has to come before
 * Lifecycle::Refresh.
 */
#include "Platform/GameObject.h"

#include "Platform/Lifecycle.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Transform.h"

namespace Platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    t->transform_ = t.get();
    // Marked awake up front, so Refresh never calls Awake on this transform.
    t->awoken_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components; anchors are already released by the
    // lifecycle, but a plain teardown must not leave live Refs either.
    children_.clear();
    // Anchors of all components go before the first is freed, so a destructor that holds a Ref to
    // a sibling reads null.
    for (auto& c : components_) c->ReleaseAnchor();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        raw->transform_->parent_ = parent;
        raw->scene_ = p->scene_;
        p->children_.push_back(std::move(object));
        parent->MarkSubtreeChanged();
    } else {
        Scene* scene = SceneManager::Instance() ? SceneManager::Instance()->ActiveScene() : nullptr;
        // The unique_ptr still owns the object here, so it is freed on return.
        if (!scene) return nullptr;
        raw->scene_ = scene;
        scene->AddRoot(std::move(object));
    }
    Lifecycle::Refresh(raw);
    return raw;
}

// Leaves out Refresh, so the new node stays inactive for now. With a parent the scene argument is
// ignored; without one it must not be null.
GameObject* GameObject::CreateUnbuilt(std::string name, GameObject* parent, Scene* scene) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->transform_->parent_ = parent->transform_;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
        parent->transform_->MarkSubtreeChanged();
    } else {
        raw->scene_ = scene;
        scene->AddRoot(std::move(object));
    }
    return raw;
}

void GameObject::FinishBuild() {
    // Cleared first, because ParentActive answers false while it is set.
    constructing_ = false;
    Lifecycle::Refresh(this);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Lifecycle::Refresh(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    // A refused component is freed along with the parameter that owns it.
    if (!component || destroying_) return nullptr;
    Component* raw = component.get();
    raw->owner_ = this;
    raw->transform_ = transform_;
    components_.push_back(std::move(component));
    // Awake is left to a later Refresh.
    if (constructing_) return raw;
    // Awake may destroy the component or its object (a singleton's duplicate).
    Ref<Component> alive(raw);
    Lifecycle::OnComponentAdded(raw);
    return alive.Get();
}

void Destroy(GameObject* object) { Lifecycle::RequestDestroy(object); }
void Destroy(Component* component) { Lifecycle::RequestDestroy(component); }
void DestroyImmediate(GameObject* object) { Lifecycle::DestroyNow(object); }
void DestroyImmediate(Component* component) { Lifecycle::DestroyNow(component); }

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child leaves its parent even when there is no manager or scene to move it to.
    if (object->Parent()) object->transform()->SetParent(nullptr, true);
    SceneManager* sm = SceneManager::Instance();
    if (!sm || sm->SceneCount() == 0) return;
    Scene* base = sm->GetSceneAt(0);
    if (object->GetScene() != base) SceneManager::MoveToScene(object, base);
}

} // namespace Platform
