#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "IUpdatable.h"
#include "Platform/Component.h"

namespace Platform {
class GameObject;
class Transform;
} // namespace Platform

namespace Vorad {

// Creates effects from their templates: one-shots that go after a fixed time,
// and attached ones that follow an object's position.
class VFXManager : public Platform::Component, public IUpdatable {
public:
    static constexpr float OneShotLifetime = 10.0f;

    static VFXManager* Instance() { return instance; }

    Platform::GameObject* Play(const std::string& vfxName, const glm::vec3& position, const glm::quat& rotation);
    Platform::GameObject* Create(const std::string& vfxName, Platform::Transform* parent);
    size_t FollowingCount() const { return loopVFX.size(); }

    void UpdateObject(UpdateLayer layer, float deltaTime) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::GameObject* Spawn(const std::string& vfxName);

    struct Follow {
        Platform::Ref<Platform::Transform> effect;
        Platform::Ref<Platform::Transform> target;
    };
    static inline VFXManager* instance = nullptr;
    std::vector<Follow> loopVFX;
    bool registered = false;
};

} // namespace Vorad
