#pragma once

#include <glm/glm.hpp>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Event.h"

namespace Vorad::Actors {

class Actor;

// The one steering component of every unit: hands destinations to the actor's
// navigation agent, notices arrival and tells listeners when movement starts
// and ends.
class ActorInputController : public Platform::Component, public IUpdatable {
public:
    static constexpr float DefaultDestinationReachingThreshold = 0.3f;

    Platform::Event<> MovementStarted;
    Platform::Event<> MovementEnded;

    // Set by the actor's attack logic while it is in battle mode.
    bool isAttackMode = false;

    bool IsMoving() const { return isMoving; }
    Actors::Actor* ControlledActor() const;

    void UpdateObject(UpdateLayer layer, float deltaTime) final;

    virtual void EnableInput() {}
    virtual void DisableInput() {}
    virtual void OnAttackEnded() {}
    virtual void SetEnabled(bool value) { (void)value; }
    virtual void UpdateInput();
    virtual void SetDestination(const glm::vec3& position);
    virtual void SetAttackDestination(const glm::vec3& position);

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void CheckDestinationReaching();
    virtual void OnDestinationReached() {}
    virtual void OnMovementStarted() {}

    float destinationReachingThreshold = DefaultDestinationReachingThreshold;
    bool isMoving = false;
    Platform::Ref<Actors::Actor> actor;

private:
    glm::vec3 attackPoint{0.0f};
};

} // namespace Vorad::Actors
