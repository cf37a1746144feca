/*
 * Turns a template into an object through one path: the Instantiate overloads end in Build, which
 * creates the tree, places it and then lets its lifecycle run. Without a parent the object becomes
 * a root of the active scene, and the result is null if there is no manager or active scene. The
 * overloads that take a name load the template through Assets first.
 */
#include "Platform/Template.h"

#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/TemplateBuilder.h"
#include "Platform/Transform.h"

namespace Platform {

namespace {
GameObject* Build(const Template& tpl, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    Scene* scene = nullptr;
    if (!parent) {
        scene = SceneManager::Instance() ? SceneManager::Instance()->ActiveScene() : nullptr;
        if (!scene) return nullptr;
    }
    GameObject* object =
        TemplateBuilder::BuildTemplate(tpl.Json(), tpl.Name(), parent ? parent->gameObject() : nullptr, scene);
    // Position and rotation are world values, even under a parent. They are set before FinishBuild
    // so that lifecycle code sees the final place.
    if (position) object->transform()->SetPosition(*position);
    if (rotation) object->transform()->SetRotation(*rotation);
    object->FinishBuild();
    return object;
}
} // namespace

GameObject* Instantiate(const Template& tpl, Transform* parent) { return Build(tpl, parent, nullptr, nullptr); }

GameObject* Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    return Build(tpl, parent, &position, &rotation);
}

GameObject* Instantiate(std::string_view name, Transform* parent) {
    return Instantiate(*Assets::LoadTemplate(name), parent);
}

GameObject* Instantiate(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Instantiate(*Assets::LoadTemplate(name), position, rotation, parent);
}

} // namespace Platform
