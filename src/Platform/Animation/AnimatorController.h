#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimationClip.h"
#include "Platform/FieldReader.h"

namespace Platform {

// A state machine asset, "Animators/<Name>": parameters with defaults, clips,
// states playing clips, and transitions between them on conditions. Names are
// resolved to indices on load, so animators only index at run time.
class AnimatorController {
public:
    enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };
    enum class ConditionMode { True, False, Trigger, Greater, Less, Equals, NotEquals };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
        int hash = 0;
        void Serialize(FieldReader& r);
    };

    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::True;
        bool modeGiven = false;
        float threshold = 0;
        int parameterIndex = -1;
        void Serialize(FieldReader& r);
    };

    struct Transition {
        std::string from; // a state name, or "any"
        std::vector<std::string> exceptFrom;
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0;
        float duration = 0; // seconds of cross-fade of the poses
        bool canTransitionToSelf = false;
        int fromState = -1; // -1: any state
        int toState = -1;
        void Serialize(FieldReader& r);
    };

    struct State {
        std::string name;
        std::string clip;
        bool loop = true;
        float speed = 1;
        std::string speedParameter;
        int clipIndex = -1;
        int speedParameterIndex = -1;
        // Transitions to try from here, in order: any-state ones first.
        std::vector<int> candidates;
        // The candidates with an exit time, in the same order: once the conditions
        // alone were found false, only these can open a transition.
        std::vector<int> exitCandidates;
        // Bit i: parameter i is read by the conditions of a candidate without an exit
        // time (bit 63 stands for every index from 63 on). A write to any other
        // cannot open such a transition, so it leaves a settled animator settled.
        uint64_t conditionReads = 0;
        void Serialize(FieldReader& r);
    };

    // What tracks of all clips do to one child path.
    struct Binding {
        std::string path;
        bool position = false;
        bool rotation = false;
        bool scale = false;
        bool alpha = false;
        bool required = false;
    };

    static constexpr const char* kAnyState = "any";

    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
    static void CheckAsset(const std::string& name);

    void Serialize(FieldReader& r);

    int FindParameter(int hash) const;
    int FindState(std::string_view name) const;
    const AnimationClip& ClipOf(const State& state) const { return clips[static_cast<size_t>(state.clipIndex)]; }

    std::string file; // as messages name it
    std::vector<Parameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;
    int defaultStateIndex = 0;
    std::vector<Binding> bindings;
};

template <>
struct EnumNames<AnimatorController::ParameterType> {
    static constexpr std::pair<const char*, AnimatorController::ParameterType> values[] = {
        {"float", AnimatorController::ParameterType::Float},
        {"int", AnimatorController::ParameterType::Int},
        {"bool", AnimatorController::ParameterType::Bool},
        {"trigger", AnimatorController::ParameterType::Trigger}};
};

template <>
struct EnumNames<AnimatorController::ConditionMode> {
    static constexpr std::pair<const char*, AnimatorController::ConditionMode> values[] = {
        {"true", AnimatorController::ConditionMode::True},
        {"false", AnimatorController::ConditionMode::False},
        {"trigger", AnimatorController::ConditionMode::Trigger},
        {"greater", AnimatorController::ConditionMode::Greater},
        {"less", AnimatorController::ConditionMode::Less},
        {"equals", AnimatorController::ConditionMode::Equals},
        {"notEquals", AnimatorController::ConditionMode::NotEquals}};
};

} // namespace Platform
