#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace Platform {

class GameObject;
class Transform;

// A validated object tree from assets (unit, bullet, screen, widget, effect).
class Template {
public:
    Template(std::string name, std::shared_ptr<const nlohmann::json> json)
        : name_(std::move(name)), json_(std::move(json)) {}
    const std::string& Name() const { return name_; }
    const nlohmann::json& Json() const { return *json_; }

private:
    std::string name_;
    std::shared_ptr<const nlohmann::json> json_;
};

// Builds a copy of the template as a root of the active scene or under parent,
// then runs the lifecycle of its objects.
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

} // namespace Platform
