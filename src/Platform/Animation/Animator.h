#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimationPose.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/IAnimationEventReceiver.h"
#include "Platform/Component.h"

namespace Platform {

class Transform;
namespace UI {
class CanvasGroup;
}

// Plays a controller asset on its object: parameters drive transitions between
// states, clips raise events at their times and pose named children. Every
// enabled animator advances once a frame by the scaled delta, after routines and
// before LateUpdate, headless or not.
//
// Transitions switch the state at once (events and exit times follow the new
// state from that instant); only the poses cross-fade over the duration.
class Animator : public Component {
public:
    // Ordering point among the systems run after routines (tweens run at 100).
    static constexpr int kSystemOrder = 200;
    // Transitions one update may take before it stops, so a cycle of
    // always-true transitions cannot hang a frame.
    static constexpr int kMaxTransitionsPerUpdate = 16;

    // FNV-1a of the name: the same in every run and build.
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Loads "Animators/<Name>"; throws AssetError when missing or broken.
    void SetController(std::string_view assetName);
    const AnimatorController* Controller() const { return controller_.get(); }

    // Unknown ids and names, or a parameter of another type, are ignored.
    void SetFloat(int id, float v);
    void SetBool(int id, bool v);
    void SetInteger(int id, int v);
    // Stays set until a transition consumes it, or ResetTrigger.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(int id) const;
    bool GetBool(int id) const;
    int GetInteger(int id) const;
    bool GetTrigger(int id) const;
    bool HasParameter(int id) const;

    void SetFloat(std::string_view name, float v);
    void SetBool(std::string_view name, bool v);
    void SetInteger(std::string_view name, int v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state now, its pose without a cross-fade. Events at exactly
    // normalizedTime fire with the next update.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Like Play, with the poses blending over duration seconds.
    void CrossFade(std::string_view stateName, float duration, float normalizedTime = 0.0f);
    // Advances by deltaTime × speed; Update(0) takes due transitions and events
    // without moving time.
    void Update(float deltaTime);

    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    // Loops count: 2.25 is a quarter into the third pass.
    float CurrentNormalizedTime() const { return static_cast<float>(time_); }
    bool IsInTransition() const { return blendElapsed_ < blendDuration_; }

    // Finds the posed children again and takes their current pose as the rest pose.
    void Rebind();

    float speed = 1.0f;
    // Interface animators keep moving while the game is paused (time scale 0).
    bool unscaledTime = false;

    void Serialize(FieldReader& r) override;

    // The frame step: every enabled, started animator, in the order they were
    // enabled, by the scaled delta or, for unscaledTime ones, the unscaled one.
    static void UpdateAll(float deltaTime, float unscaledDeltaTime);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Value {
        int hash;
        AnimatorController::ParameterType type;
        // Read by a condition of a transition the current state tries without an exit
        // time: only a change to such a value can unsettle the animator.
        bool watched;
        float f;
        int i; // int, bool and trigger
    };
    struct Bound {
        Ref<Transform> transform;
        Ref<UI::CanvasGroup> group;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
        float restAlpha = 1;
        // What the animator last wrote: a channel found holding something else was
        // set by another writer (a spawn tween), whose value becomes the rest.
        glm::vec3 writtenPosition{0.0f};
        glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 writtenScale{1.0f};
        AnimationPose target;       // the state's pose this update
        AnimationPose applied;      // what was written last, unless appliedTarget
        bool appliedTarget = false; // the last write was target itself
        AnimationPose from;         // what a cross-fade starts from
    };

    Value* Find(int id, std::string_view name, AnimatorController::ParameterType type);
    const Value* Find(int id, std::string_view name, AnimatorController::ParameterType type) const;
    void Unknown(int id, std::string_view name, const Value* found, AnimatorController::ParameterType wanted) const;
    void ResetParameters();
    // Marks the values the current state's conditions read.
    void WatchConditionParameters();
    // Writes a parameter (none: ignored), noting whether it changed.
    void Store(Value* p, float v);
    void Store(Value* p, int v);

    void EnterState(int state, double normalizedTime, float blendDuration);
    bool Advance(float animatorSeconds, bool wasActive, bool& destroyed);
    bool TryTransition();
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    double NextStop(double limit) const;
    double EventPoint() const;
    bool FireEvent(const std::string& name, bool wasActive, bool& destroyed);
    float StateRate() const;
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::string controllerName_;
    std::vector<Value> values_;
    std::vector<Bound> bound_;
    bool bindingsReady_ = false;
    int state_ = -1;
    double time_ = 0;
    double checkedThrough_ = -1; // exit points at or before this were already tried
    int eventLoop_ = 0;
    size_t eventIndex_ = 0;
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    bool updating_ = false;
    // See TryTransition: cleared by a change of the state, or of a parameter its
    // conditions read.
    bool settled_ = false;
    int registryIndex_ = -1;
};

} // namespace Platform
