#pragma once

#include <vector>

#include "Platform/Object.h"
#include "Platform/Routine.h"

namespace Platform {

class GameObject;
class Transform;
class FieldReader;

// Phases of the engine frame that a component may ask to be called in.
enum class FramePhase { FixedStep = 0, Update = 1, LateUpdate = 2, Count = 3 };

// Behaviour attached to a GameObject. Lifecycle, in order: Awake (on creation,
// when active), OnEnable, Start (before its first frame), OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enableCalled_; }
    // Its Start has run; frame phases reach it from then on.
    bool HasStarted() const { return started_; }
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine hosted on this component; it runs at once to its first
    // wait. Returns an empty handle when the component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Field values from a template. Components with stored fields override it.
    virtual void Serialize(FieldReader& reader);

    // Called for each phase the component registered with EnablePhase.
    virtual void OnFramePhase(FramePhase phase, float deltaTime);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void EnablePhase(FramePhase phase);
    void DisablePhase(FramePhase phase);

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyRequested_ = false;
};

} // namespace Platform

// GameObject.h completes the templates above.
#include "Platform/GameObject.h"
