/*
 * Reads a controller asset and turns its text references into indices. The nested Serialize
 * methods read and check fields that can be judged alone; the controller's own Serialize then
 * checks what depends on other parts, so it works in order: parameters, clips, states,
 * transitions, and last the per-state transition lists. Errors go through the reader with the path
 * of the offending field, and the code after a check counts on that call not returning, since
 * failed lookups yield -1 and would be used as an index.
 */
#include "Platform/Animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Animation/Animator.h"
#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"

namespace Platform {

PLATFORM_ASSET_CHECK("Animators/", &AnimatorController::CheckAsset);

namespace {
using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

// Float and int share one rule: Greater and any mode with a higher enum value fit. Numeric modes
// must therefore stay at the end of ConditionMode, or a bool or trigger mode would pass for a
// number.
bool ModeFits(Type type, Mode mode) {
    switch (type) {
    case Type::Trigger:
        return mode == Mode::Trigger;
    case Type::Bool:
        return mode == Mode::True || mode == Mode::False;
    case Type::Float:
    case Type::Int:
        return mode >= Mode::Greater;
    }
    return false;
}

const char* TypeName(Type type) {
    for (auto& [name, value] : EnumNames<Type>::values)
        if (value == type) return name;
    return "?";
}

// Builds the path used in error messages: At("/transitions", 2, "to") gives "/transitions/2/to",
// and without a key it stops at the index.
std::string At(const std::string& list, size_t i, const char* key = nullptr) {
    std::string out = list + "/" + std::to_string(i);
    if (key) out += std::string("/") + key;
    return out;
}
} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    return Assets::Load<AnimatorController>(name);
}

// Loading is the whole check: a bad asset fails inside Load, so the result is dropped.
void AnimatorController::CheckAsset(const std::string& name) { (void)Load(name); }

void AnimatorController::Parameter::Serialize(FieldReader& r) {
    r("name", name)("type", type);
    if (name.empty()) r.FailAt(r.ChildPath("name"), "a parameter needs a name");
    // The type has to be read first because it decides which member "default" goes into. An absent
    // default leaves the member's initial value.
    switch (type) {
    case Type::Float:
        r.Optional("default", defaultFloat);
        if (!std::isfinite(defaultFloat)) r.FailAt(r.ChildPath("default"), "not a finite number");
        break;
    case Type::Int:
        r.Optional("default", defaultInt);
        break;
    case Type::Bool:
        r.Optional("default", defaultBool);
        break;
    case Type::Trigger:
        if (r.Has("default")) r.FailAt(r.ChildPath("default"), "a trigger starts unset and has no default");
        break;
    }
    hash = Animator::StringToHash(name);
}

void AnimatorController::Condition::Serialize(FieldReader& r) {
    r("parameter", parameter);
    // Remembered apart from the mode itself, since an omitted mode cannot be told from one that
    // equals the initial value. The controller fills it in once the parameter's type is known.
    modeGiven = r.Has("mode");
    r.Optional("mode", mode).Optional("threshold", threshold);
    if (!std::isfinite(threshold)) r.FailAt(r.ChildPath("threshold"), "not a finite number");
}

void AnimatorController::Transition::Serialize(FieldReader& r) {
    r("from", from)("to", to).Optional("exceptFrom", exceptFrom).Optional("conditions", conditions);
    // Presence decides, not the value: an exit time of 0 is valid and differs from having none.
    hasExitTime = r.Has("exitTime");
    r.Optional("exitTime", exitTime)
        .Optional("duration", duration)
        .Optional("canTransitionToSelf", canTransitionToSelf);
    // The finite test is needed beside the range test, because NaN < 0 is false and NaN would slip
    // through.
    if (!std::isfinite(exitTime) || exitTime < 0) r.FailAt(r.ChildPath("exitTime"), "must be a normalized time >= 0");
    if (!std::isfinite(duration) || duration < 0) r.FailAt(r.ChildPath("duration"), "must be seconds >= 0");
    if (!hasExitTime && conditions.empty())
        r.Fail("a transition needs conditions or an exit time, or it would fire at once, every time");
    if (from != kAnyState && !exceptFrom.empty())
        r.FailAt(r.ChildPath("exceptFrom"), "only transitions from \"any\" state take exceptions");
}

void AnimatorController::State::Serialize(FieldReader& r) {
    r("name", name)("clip", clip).Optional("loop", loop).Optional("speed", speed);
    r.Optional("speedParameter", speedParameter);
    if (name.empty()) r.FailAt(r.ChildPath("name"), "a state needs a name");
    // Transitions compare their "from" with this word before looking up a state, so a state with
    // this name could not be the source of a transition.
    if (name == kAnyState) r.FailAt(r.ChildPath("name"), "\"any\" stands for every state and cannot name one");
    if (!std::isfinite(speed) || speed < 0) r.FailAt(r.ChildPath("speed"), "must be a number >= 0");
}

void AnimatorController::Serialize(FieldReader& r) {
    file = r.Context().file;
    r.Optional("parameters", parameters)("clips", clips)("states", states).Optional("transitions", transitions);
    r.Optional("defaultState", defaultState);

    const std::string parametersAt = r.ChildPath("parameters");
    for (size_t i = 0; i < parameters.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (parameters[j].name == parameters[i].name)
                r.FailAt(At(parametersAt, i, "name"), "parameter '" + parameters[i].name + "' is declared twice");
            // Lookups go by hash alone, so of two colliding names the second could not be reached.
            // The name test comes first to give a true duplicate its own message.
            if (parameters[j].hash == parameters[i].hash)
                r.FailAt(At(parametersAt, i, "name"),
                         "'" + parameters[i].name + "' hashes like '" + parameters[j].name + "'; rename one");
        }
    }

    const std::string clipsAt = r.ChildPath("clips");
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (clips[j].name == clips[i].name)
                r.FailAt(At(clipsAt, i, "name"), "clip '" + clips[i].name + "' is declared twice");

    // One binding per distinct child path; tracks point at theirs.
    for (auto& clip : clips) {
        for (auto& track : clip.tracks) {
            auto it =
                std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.path == track.path; });
            // Tracks keep an index, not a pointer, because the vector may move as it grows. Paths
            // Arm, Leg, Arm yield bindings 0, 1, 0.
            if (it == bindings.end()) it = bindings.insert(bindings.end(), Binding{track.path});
            track.binding = static_cast<int>(it - bindings.begin());
            using Kind = AnimationTrack::Kind;
            // Flags add up over the tracks of all clips: a Swing in one clip and an Alpha in
            // another on the same path mark both rotation and alpha.
            switch (track.kind) {
            case Kind::Swing:
            case Kind::Fall:
            case Kind::Rise:
                it->rotation = true;
                break;
            case Kind::Bob:
            case Kind::Recoil:
                it->position = true;
                break;
            case Kind::Scale:
                it->scale = true;
                break;
            case Kind::Alpha:
                it->alpha = true;
                break;
            }
            // One requiring track is enough, whatever the order of the tracks.
            it->required = it->required || track.required;
        }
    }

    if (states.empty()) r.FailAt(r.ChildPath("states"), "a controller needs at least one state");
    const std::string statesAt = r.ChildPath("states");
    for (size_t i = 0; i < states.size(); ++i) {
        State& s = states[i];
        for (size_t j = 0; j < i; ++j)
            if (states[j].name == s.name) r.FailAt(At(statesAt, i, "name"), "state '" + s.name + "' is declared twice");
        auto clip = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == s.clip; });
        if (clip == clips.end()) r.FailAt(At(statesAt, i, "clip"), "no clip named '" + s.clip + "'");
        s.clipIndex = static_cast<int>(clip - clips.begin());
        if (!s.speedParameter.empty()) {
            s.speedParameterIndex = FindParameter(Animator::StringToHash(s.speedParameter));
            if (s.speedParameterIndex < 0)
                r.FailAt(At(statesAt, i, "speedParameter"), "no parameter named '" + s.speedParameter + "'");
            if (parameters[static_cast<size_t>(s.speedParameterIndex)].type != Type::Float)
                r.FailAt(At(statesAt, i, "speedParameter"), "'" + s.speedParameter + "' is not a float parameter");
        }
    }

    // front() relies on the check above that there is at least one state.
    if (defaultState.empty()) defaultState = states.front().name;
    defaultStateIndex = FindState(defaultState);
    if (defaultStateIndex < 0) r.FailAt(r.ChildPath("defaultState"), "no state named '" + defaultState + "'");

    const std::string transitionsAt = r.ChildPath("transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
        Transition& t = transitions[i];
        // An "any" transition keeps fromState at -1, the mark the candidate pass below looks for.
        if (t.from != kAnyState) {
            t.fromState = FindState(t.from);
            if (t.fromState < 0) r.FailAt(At(transitionsAt, i, "from"), "no state named '" + t.from + "'");
        }
        t.toState = FindState(t.to);
        if (t.toState < 0) r.FailAt(At(transitionsAt, i, "to"), "no state named '" + t.to + "'");
        // Only checked for spelling here; the exceptions stay names and are compared as such
        // below.
        for (size_t e = 0; e < t.exceptFrom.size(); ++e)
            if (FindState(t.exceptFrom[e]) < 0)
                r.FailAt(At(transitionsAt, i, "exceptFrom") + "/" + std::to_string(e),
                         "no state named '" + t.exceptFrom[e] + "'");
        for (size_t c = 0; c < t.conditions.size(); ++c) {
            Condition& cond = t.conditions[c];
            const std::string at = At(transitionsAt, i, "conditions") + "/" + std::to_string(c);
            cond.parameterIndex = FindParameter(Animator::StringToHash(cond.parameter));
            if (cond.parameterIndex < 0) r.FailAt(at + "/parameter", "no parameter named '" + cond.parameter + "'");
            const Type type = parameters[static_cast<size_t>(cond.parameterIndex)].type;
            // Triggers and bools have an obvious default, so a bare bool condition means "is
            // true". Numbers have none and must name a comparison.
            if (!cond.modeGiven) {
                if (type == Type::Trigger)
                    cond.mode = Mode::Trigger;
                else if (type == Type::Bool)
                    cond.mode = Mode::True;
                else
                    r.FailAt(at, std::string("a ") + TypeName(type) + " condition needs a mode");
            }
            if (!ModeFits(type, cond.mode))
                r.FailAt(at + "/mode", std::string("does not apply to the ") + TypeName(type) + " parameter '" +
                                           cond.parameter + "'");
        }
    }

    // Gives each state the transitions that can leave it: those from "any" first, then its own,
    // both in file order. With 0: A to B, 1: any to C, 2: A to C, state A gets 1, 0, 2.
    for (size_t s = 0; s < states.size(); ++s) {
        auto& candidates = states[s].candidates;
        for (size_t i = 0; i < transitions.size(); ++i) {
            const Transition& t = transitions[i];
            if (t.fromState != -1) continue;
            // Applies to "any" transitions alone; one that names the same state as from and to is
            // added by the second loop regardless.
            if (t.toState == static_cast<int>(s) && !t.canTransitionToSelf) continue;
            if (std::find(t.exceptFrom.begin(), t.exceptFrom.end(), states[s].name) != t.exceptFrom.end()) continue;
            candidates.push_back(static_cast<int>(i));
        }
        for (size_t i = 0; i < transitions.size(); ++i)
            if (transitions[i].fromState == static_cast<int>(s)) candidates.push_back(static_cast<int>(i));
        for (int index : candidates) {
            const Transition& t = transitions[static_cast<size_t>(index)];
            // Exit-time transitions are listed a second time here, and their conditions are kept
            // out of conditionReads, which covers just those tried without an exit time.
            if (t.hasExitTime) {
                states[s].exitCandidates.push_back(index);
                continue;
            }
            // One bit per parameter index, with 63 and above sharing the last bit: indices 3 and
            // 70 set bits 3 and 63. Shifting by 64 or more would be undefined, and a shared bit
            // can only report too many reads, not too few.
            for (const Condition& c : t.conditions)
                states[s].conditionReads |= uint64_t{1} << std::min(c.parameterIndex, 63);
        }
    }
}

// Returns -1 when nothing matches. Serialize has ruled out equal hashes before its first call, so
// the first match is the sole one.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace Platform
