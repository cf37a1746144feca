/*
 * Plays an AnimatorController on a game object: it advances the current state's time, fires clip
 * events, takes transitions and writes pose offsets to child transforms. UpdateAll runs as an
 * engine system and calls Update, which runs Advance and then ApplyPose. Setters clear settled_
 * when a watched parameter changes, so that TryTransition looks at the condition-only transitions
 * again. Rebind has to capture the rest values before ApplyPose can write. State time counts clip
 * lengths: 1.5 in a looping state is the middle of the second pass.
 */
#include "Platform/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <utility>

#include "Platform/Assets.h"
#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/CanvasGroup.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Animator);

namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

// Means that no such point is coming; std::min against a finite limit drops it.
constexpr double kNever = std::numeric_limits<double>::infinity();

// The enabled animators and the engine their update system is hooked to. A disabled animator
// leaves a null in the list, and UpdateAll closes the gaps after its walk, because erasing at once
// would shift entries under the running loop.
struct Registry {
    std::vector<Animator*> list; // enable order; holes while a tick runs
    bool holes = false;
    bool ticking = false;
    Engine* hooked = nullptr;
    // (controller, parameter id) pairs and other once-only notes already logged.
    std::set<std::pair<const void*, int>> noted;
};

Registry g;
bool g_resetRegistered = false;

// Receivers of the events being delivered, as a stack: a receiver may make
// another animator fire events within its call.
std::vector<Ref<Component>>& Receivers() {
    static std::vector<Ref<Component>> receivers;
    return receivers;
}

// Adds the update system once per engine. The reset handler is registered once and puts back an
// empty registry, hooked included, so an engine created afterwards is hooked again even if it has
// the same address.
void EnsureHooked() {
    if (!g_resetRegistered) {
        g_resetRegistered = true;
        ProcessStatics::OnReset([] { g = Registry{}; });
    }
    Engine* engine = Engine::Current();
    if (engine && g.hooked != engine) {
        g.hooked = engine;
        engine->AddSystem(SystemPhase::AfterRoutines, Animator::kSystemOrder,
                          [](float deltaTime) { Animator::UpdateAll(deltaTime, Time::UnscaledDeltaTime()); });
    }
}

// Looked up before inserting: a repeated note must not allocate.
bool NoteOnce(const void* who, int what) {
    const std::pair<const void*, int> key(who, what);
    if (g.noted.count(key)) return false;
    g.noted.insert(key);
    return true;
}

const char* TypeName(Type type) {
    for (auto& [name, value] : EnumNames<Type>::values)
        if (value == type) return name;
    return "?";
}

float NonNegative(float v) { return v > 0 ? v : 0; } // NaN too

// Exit points of a looping state recur every pass from the exit time on.
double NextExitAfter(double x, float exitTime, bool loop) {
    if (!loop) return exitTime > x ? exitTime : kNever;
    if (x < exitTime) return exitTime;
    // The result lies strictly after x. With exit time 0.75, x = 0.75 gives 1.75 and x = 2.0 gives
    // 2.75.
    return exitTime + std::floor(x - exitTime) + 1.0;
}

} // namespace

// 32-bit FNV-1a. Equal names give equal ids, and an id may be negative because the unsigned hash
// is cast to int.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Through uint8_t, so that a byte above 127 is not sign-extended where char is signed.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::Serialize(FieldReader& r) {
    r.Optional("controller", controllerName_).Optional("speed", speed).Optional("unscaledTime", unscaledTime);
    if (!std::isfinite(speed) || speed < 0) r.FailAt(r.ChildPath("speed"), "must be a number >= 0");
    if (!controllerName_.empty()) {
        if (!Assets::Exists(controllerName_))
            r.FailAt(r.ChildPath("controller"), "no animator controller assets/" + controllerName_ + ".json");
        SetController(AnimatorController::Load(controllerName_));
    }
}

void Animator::SetController(std::string_view assetName) {
    controllerName_ = std::string(assetName);
    SetController(AnimatorController::Load(assetName));
}

// The order matters. Rest values go back through the old controller's bindings, which run parallel
// to bound_; then the parameters are rebuilt, the default state is entered and the new children
// are bound. Replacing controller_ before the loop would pair the old children with the wrong
// bindings.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The old controller's offsets go; the new one starts from the rest pose.
    for (size_t i = 0; i < bound_.size() && controller_; ++i) {
        Transform* t = bound_[i].transform.Get();
        if (!t) continue;
        const auto& spec = controller_->bindings[i];
        if (spec.position) t->SetLocalPosition(bound_[i].restPosition);
        if (spec.rotation) t->SetLocalRotation(bound_[i].restRotation);
        if (spec.scale) t->SetLocalScale(bound_[i].restScale);
        if (auto* group = bound_[i].group.Get()) group->SetAlpha(bound_[i].restAlpha);
    }
    controller_ = std::move(controller);
    ResetParameters();
    bound_.clear();
    bindingsReady_ = false;
    state_ = -1;
    if (controller_) EnterState(controller_->defaultStateIndex, 0, 0);
    // Before the start there is no binding to do here: Start calls Rebind itself.
    if (HasStarted()) Rebind();
}

// Makes one value per declared parameter in the controller's order, since conditions and speed
// parameters reach them by index. They all begin as watched, the cautious choice, until
// WatchConditionParameters narrows that to what the state reads.
void Animator::ResetParameters() {
    settled_ = false;
    values_.clear();
    if (!controller_) return;
    values_.reserve(controller_->parameters.size());
    for (auto& p : controller_->parameters)
        values_.push_back(
            Value{p.hash, p.type, true, p.defaultFloat, p.type == Type::Bool ? int(p.defaultBool) : p.defaultInt});
}

// --- parameters -------------------------------------------------------------

void Animator::Unknown(int id, std::string_view name, const Value* found, Type wanted) const {
    // Once per controller and id, shared by the animators that use that controller, so a wrong
    // name used every frame does not flood the log.
    if (!NoteOnce(controller_.get(), id)) return;
    const std::string problem =
        found ? std::string("is a ") + TypeName(found->type) + ", not a " + TypeName(wanted) : "is not declared";
    const std::string who = gameObject() ? gameObject()->Name() : std::string("?");
    const std::string file = controller_ ? controller_->file : std::string("no controller");
    if (name.empty())
        Log::Debug("Animator on '", who, "' (", file, "): parameter id ", id, " ", problem, "; ignored");
    else
        Log::Debug("Animator on '", who, "' (", file, "): parameter '", name, "' ", problem, "; ignored");
}

Animator::Value* Animator::Find(int id, std::string_view name, Type type) {
    // Shares the const lookup. Only constness is cast away, and this object is not const here.
    return const_cast<Value*>(std::as_const(*this).Find(id, name, type));
}

const Animator::Value* Animator::Find(int id, std::string_view name, Type type) const {
    for (const Value& v : values_) {
        if (v.hash != id) continue;
        // A parameter of another type is reported and gives null: setters then do nothing and
        // getters return 0 or false.
        if (v.type == type) return &v;
        Unknown(id, name, &v, type);
        return nullptr;
    }
    Unknown(id, name, nullptr, type);
    return nullptr;
}

// Bit i of conditionReads stands for parameter i, so a mask of binary 101 watches parameters 0 and
// 2. Parameters from 63 on share bit 63, because shifting by 64 or more is undefined. Without a
// state the mask is full and each parameter is watched.
void Animator::WatchConditionParameters() {
    const uint64_t reads = state_ < 0 ? ~uint64_t{0} : controller_->states[static_cast<size_t>(state_)].conditionReads;
    for (size_t i = 0; i < values_.size(); ++i) values_[i].watched = (reads >> std::min<size_t>(i, 63)) & 1;
}

// Only a change to a parameter the state's conditions read can open a transition.
void Animator::Store(Value* p, float v) {
    if (!p) return;
    // Compares bytes, not values: storing the same NaN again is no change, whereas != would report
    // one each time.
    if (p->watched && std::memcmp(&p->f, &v, sizeof v) != 0) settled_ = false;
    p->f = v;
}
void Animator::Store(Value* p, int v) {
    if (!p) return;
    if (p->watched && p->i != v) settled_ = false;
    p->i = v;
}

// The id forms pass an empty name, which makes Unknown report the number instead.
void Animator::SetFloat(int id, float v) { Store(Find(id, {}, Type::Float), v); }
void Animator::SetBool(int id, bool v) { Store(Find(id, {}, Type::Bool), int(v)); }
void Animator::SetInteger(int id, int v) { Store(Find(id, {}, Type::Int), v); }
// A trigger is kept as the int 0 or 1. It stays set across updates until a transition uses it up
// or it is reset.
void Animator::SetTrigger(int id) { Store(Find(id, {}, Type::Trigger), 1); }
void Animator::ResetTrigger(int id) { Store(Find(id, {}, Type::Trigger), 0); }
float Animator::GetFloat(int id) const {
    const Value* p = Find(id, {}, Type::Float);
    return p ? p->f : 0.0f;
}
bool Animator::GetBool(int id) const {
    const Value* p = Find(id, {}, Type::Bool);
    return p && p->i != 0;
}
int Animator::GetInteger(int id) const {
    const Value* p = Find(id, {}, Type::Int);
    return p ? p->i : 0;
}
bool Animator::GetTrigger(int id) const {
    const Value* p = Find(id, {}, Type::Trigger);
    return p && p->i != 0;
}
bool Animator::HasParameter(int id) const {
    // Does not go through Find, so asking for a missing parameter logs nothing.
    return std::any_of(values_.begin(), values_.end(), [id](const Value& v) { return v.hash == id; });
}

// The name forms hash the string on each call; frequent callers can keep the id from StringToHash.
void Animator::SetFloat(std::string_view name, float v) { Store(Find(StringToHash(name), name, Type::Float), v); }
void Animator::SetBool(std::string_view name, bool v) { Store(Find(StringToHash(name), name, Type::Bool), int(v)); }
void Animator::SetInteger(std::string_view name, int v) { Store(Find(StringToHash(name), name, Type::Int), v); }
void Animator::SetTrigger(std::string_view name) { Store(Find(StringToHash(name), name, Type::Trigger), 1); }
void Animator::ResetTrigger(std::string_view name) { Store(Find(StringToHash(name), name, Type::Trigger), 0); }
float Animator::GetFloat(std::string_view name) const {
    const Value* p = Find(StringToHash(name), name, Type::Float);
    return p ? p->f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* p = Find(StringToHash(name), name, Type::Bool);
    return p && p->i != 0;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* p = Find(StringToHash(name), name, Type::Int);
    return p ? p->i : 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    const Value* p = Find(StringToHash(name), name, Type::Trigger);
    return p && p->i != 0;
}
bool Animator::HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }

// --- states -----------------------------------------------------------------

std::string_view Animator::CurrentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states[static_cast<size_t>(state_)].name;
}

void Animator::Play(std::string_view stateName, float normalizedTime) { CrossFade(stateName, 0, normalizedTime); }

void Animator::CrossFade(std::string_view stateName, float duration, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        // The xor gives this note a different key from a missing parameter of the same name, which
        // Unknown notes under the plain hash.
        if (NoteOnce(controller_.get(), StringToHash(stateName) ^ 0x5bd1e995))
            Log::Warning("Animator on '", gameObject() ? gameObject()->Name() : std::string("?"), "' (",
                         controller_ ? controller_->file : std::string("no controller"), "): no state named '",
                         stateName, "'");
        return;
    }
    // A non-finite start time counts as 0, and a negative or NaN duration as no blend.
    EnterState(s, std::isfinite(normalizedTime) ? normalizedTime : 0.0, NonNegative(duration));
}

// SetController, CrossFade and TryTransition all switch states here. Needs a controller and a
// valid state index. It sets the time, the event cursor and the blend source but writes no pose;
// that is left to ApplyPose.
void Animator::EnterState(int state, double normalizedTime, float blendDuration) {
    state_ = state;
    settled_ = false;
    WatchConditionParameters();
    time_ = normalizedTime > 0 ? normalizedTime : 0.0;
    // An exit point right at the entry time still counts.
    checkedThrough_ = time_ - 1e-9;

    const auto& s = controller_->states[static_cast<size_t>(state)];
    const AnimationClip& clip = controller_->ClipOf(s);
    double frac;
    // Entering a looping state at 2.25 puts the cursor in pass 2 and looks for events from
    // fraction 0.25 on.
    if (s.loop) {
        eventLoop_ = static_cast<int>(std::floor(time_));
        frac = time_ - eventLoop_;
    } else {
        // For a state that does not loop, 1 marks its events as used up, which EventPoint answers
        // with kNever.
        eventLoop_ = time_ >= 1.0 ? 1 : 0;
        frac = eventLoop_ ? 0.0 : time_;
    }
    eventIndex_ = 0;
    // Passes over events before the entry point; one exactly at it still fires.
    while (eventIndex_ < clip.events.size() && clip.events[eventIndex_].at < frac)
        ++eventIndex_;
    // Nothing is left in this pass, so the cursor goes to the first event of the next. A clip
    // without events lands here too, and EventPoint tests for that before it indexes.
    if (eventIndex_ == clip.events.size()) {
        eventIndex_ = 0;
        ++eventLoop_;
    }

    // Starts the blend from the pose last in use: the state's own target outside a cross-fade, the
    // mixture within one. Interrupting a blend therefore causes no jump.
    for (Bound& b : bound_) b.from = b.appliedTarget ? b.target : b.applied;
    blendDuration_ = blendDuration;
    blendElapsed_ = 0;
}

// State time of the next event. With the cursor in pass 2 on an event at 0.25 it is 2.25.
double Animator::EventPoint() const {
    const auto& s = controller_->states[static_cast<size_t>(state_)];
    const AnimationClip& clip = controller_->ClipOf(s);
    if (clip.events.empty() || (!s.loop && eventLoop_ > 0)) return kNever;
    return eventLoop_ + clip.events[eventIndex_].at;
}

// Clip lengths per second: speed 1 on a 2 s clip gives 0.5. A negative or NaN rate becomes 0, so
// state time does not run backwards.
float Animator::StateRate() const {
    const auto& s = controller_->states[static_cast<size_t>(state_)];
    float rate = s.speed;
    if (s.speedParameterIndex >= 0) rate *= NonNegative(values_[static_cast<size_t>(s.speedParameterIndex)].f);
    return NonNegative(rate / controller_->ClipOf(s).length);
}

// Every condition must hold, and an empty list holds at once. Ints are compared as floats, which
// are exact up to 16777216.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameterIndex)];
        const float x = v.type == Type::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
        case Mode::True:
        case Mode::Trigger:
            ok = v.i != 0;
            break;
        case Mode::False:
            ok = v.i == 0;
            break;
        case Mode::Greater:
            ok = x > c.threshold;
            break;
        case Mode::Less:
            ok = x < c.threshold;
            break;
        case Mode::Equals:
            ok = x == c.threshold;
            break;
        case Mode::NotEquals:
            ok = x != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first open candidate in list order, at most one per call. checkedThrough_ moves up to
// time_ before the search, so the next call sees only the exit points passed in between.
bool Animator::TryTransition() {
    const auto& s = controller_->states[static_cast<size_t>(state_)];
    const double checked = checkedThrough_;
    checkedThrough_ = time_;
    // Settled: transitions on conditions alone were all found false, and neither the
    // parameters nor the state changed since; only exit points can open one now.
    const bool settled = settled_;
    for (int index : settled ? s.exitCandidates : s.candidates) {
        const auto& t = controller_->transitions[static_cast<size_t>(index)];
        if (t.hasExitTime) {
            // A looping state opens only at exit points after checked and up to time_. With exit
            // time 0.75, checked 1.9 and time 2.1 the next point is 2.75, so the transition stays
            // shut. Without a loop the search starts at -1, and an exit point once passed stays
            // open.
            if (NextExitAfter(s.loop ? checked : -1.0, t.exitTime, s.loop) > time_) continue;
        } else if (settled) {
            continue;
        }
        if (!ConditionsHold(t)) continue;
        // Only the transition being taken uses up its triggers; a candidate that failed its
        // conditions leaves them set.
        for (const auto& c : t.conditions)
            if (c.mode == Mode::Trigger) values_[static_cast<size_t>(c.parameterIndex)].i = 0;
        EnterState(t.toState, 0, t.duration);
        return true;
    }
    // Later calls can now walk the shorter exitCandidates list, until a watched parameter changes
    // or a state is entered.
    settled_ = true;
    return false;
}

// The nearest of the limit, the next event and the next exit points. Advance halts there so that
// each is handled at its own moment instead of at the end of the step.
double Animator::NextStop(double limit) const {
    double stop = std::min(limit, EventPoint());
    const auto& s = controller_->states[static_cast<size_t>(state_)];
    for (int index : s.exitCandidates) {
        const auto& t = controller_->transitions[static_cast<size_t>(index)];
        stop = std::min(stop, NextExitAfter(time_, t.exitTime, s.loop));
    }
    return stop;
}

// Returns whether Advance may go on: not when the animator is gone, nor when a receiver turned off
// one that was active. An animator already inactive at the start of the update keeps going.
bool Animator::FireEvent(const std::string& name, bool wasActive, bool& destroyed) {
    // Receivers may destroy this animator or swap its controller, which owns name.
    const Ref<Animator> self(this);
    const auto keep = controller_;
    auto& receivers = Receivers();
    // This call's receivers are collected from base up before any of them runs, since a call may
    // change the component list. A nested FireEvent pushes above them and shrinks back to its own
    // base, leaving these in place.
    const size_t base = receivers.size();
    for (auto& c : gameObject()->Components())
        if (ComponentCast<IAnimationEventReceiver>(c.get())) receivers.emplace_back(c.get());
    for (size_t i = base; i < receivers.size(); ++i) {
        Component* c = receivers[i].Get();
        // An earlier receiver may have destroyed or disabled this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        ComponentCast<IAnimationEventReceiver>(c)->OnAnimationEvent(name);
        // Members are off limits once self is empty; the code below uses only locals and the
        // static stack.
        if (!self) break;
    }
    receivers.resize(base);
    destroyed = !self;
    return self && (!wasActive || IsActiveAndEnabled());
}

// Moves the state through the given seconds in steps that end at an event, an exit point or the
// end of the time. Events due at a point fire before transitions are tried there. False tells
// Update to write no pose.
bool Animator::Advance(float animatorSeconds, bool wasActive, bool& destroyed) {
    double remaining = animatorSeconds;
    double sinceSwitch = animatorSeconds;
    int transitions = 0;
    for (;;) {
        // A receiver may have swapped the controller or jumped states: read afresh.
        if (!controller_ || state_ < 0) return true;
        if (EventPoint() <= time_) {
            const auto& s = controller_->states[static_cast<size_t>(state_)];
            const auto& event = controller_->ClipOf(s).events[eventIndex_];
            // The cursor moves on before the call, because a receiver may enter another state and
            // place the cursor itself.
            if (++eventIndex_ == controller_->ClipOf(s).events.size()) {
                eventIndex_ = 0;
                ++eventLoop_;
            }
            if (!FireEvent(event.name, wasActive, destroyed)) return false;
            continue;
        }
        if (TryTransition()) {
            // Only the time after the switch counts toward the new blend: switching 0.01 s into a
            // 0.03 s step leaves 0.02 s.
            sinceSwitch = remaining;
            // Transitions take no time, so a cycle whose conditions hold throughout would
            // otherwise keep this loop running.
            if (++transitions >= kMaxTransitionsPerUpdate) {
                if (NoteOnce(controller_.get(), 0x7f4a7c15))
                    Log::Warning("Animator (", controller_->file, "): ", kMaxTransitionsPerUpdate,
                                 " transitions in one update; some always hold and cycle");
                break;
            }
            continue;
        }
        // Tested after events and transitions, so a step of 0 seconds still handles whatever is
        // due at the current time.
        if (remaining <= 0) break;
        const double rate = StateRate();
        // A stopped state ends the step here; the division by rate below needs it above zero.
        if (rate <= 0) break;
        const double target = time_ + remaining * rate;
        const double stop = NextStop(target);
        if (stop >= target) {
            time_ = target;
            remaining = 0;
        } else {
            // Turns the distance back into seconds: from 0.5 to 0.75 at rate 0.5 uses 0.5 s. The
            // max absorbs rounding below zero.
            remaining = std::max(0.0, remaining - (stop - time_) / rate);
            time_ = stop;
        }
    }
    if (blendElapsed_ < blendDuration_) blendElapsed_ += static_cast<float>(sinceSwitch);
    return true;
}

void Animator::Update(float deltaTime) {
    if (updating_) {
        Log::Debug("Animator on '", gameObject()->Name(), "': Update from inside its own event; ignored");
        return;
    }
    if (!controller_ || state_ < 0) return;
    // A non-finite delta counts as 0 seconds, which still lets due events and open transitions
    // through.
    const float seconds = std::isfinite(deltaTime) ? NonNegative(deltaTime) * NonNegative(speed) : 0.0f;
    updating_ = true;
    // Only an event's receiver can destroy the animator; FireEvent tells.
    bool destroyed = false;
    const bool carryOn = Advance(seconds, IsActiveAndEnabled(), destroyed);
    // The object no longer exists, so not even updating_ may be reset.
    if (destroyed) return;
    updating_ = false;
    if (carryOn) ApplyPose();
}

// --- poses ------------------------------------------------------------------

void Animator::Rebind() {
    // Looks up each binding's child and takes its present local values as the rest pose that
    // offsets build on.
    bound_.clear();
    bindingsReady_ = false;
    if (!controller_ || !gameObject()) return;
    // One slot per binding, found or not, because tracks and specs use the same index. A slot
    // without a child keeps an empty transform and ApplyPose passes over it.
    bound_.resize(controller_->bindings.size());
    for (size_t i = 0; i < bound_.size(); ++i) {
        const auto& spec = controller_->bindings[i];
        Bound& b = bound_[i];
        Transform* t = transform()->Find(spec.path);
        const auto level = spec.required ? LogLevel::Warning : LogLevel::Debug;
        if (!t) {
            if (Log::Level() <= level)
                Log::Write(level, "Animator on '" + gameObject()->Name() + "' (" + controller_->file + "): no child '" +
                                      spec.path + "'; its tracks do nothing");
            continue;
        }
        b.transform = t;
        b.restPosition = t->LocalPosition();
        b.restRotation = t->LocalRotation();
        b.restScale = t->LocalScale();
        // Starting equal to the rest values, these keep the first ApplyPose from seeing an outside
        // change where there was none.
        b.writtenPosition = b.restPosition;
        b.writtenRotation = b.restRotation;
        b.writtenScale = b.restScale;
        if (spec.alpha) {
            auto* group = t->gameObject()->GetComponent<UI::CanvasGroup>();
            if (group) {
                b.group = group;
                b.restAlpha = group->Alpha();
            } else if (Log::Level() <= level) {
                Log::Write(level, "Animator on '" + gameObject()->Name() + "' (" + controller_->file + "): '" +
                                      spec.path + "' has no CanvasGroup to fade");
            }
        }
    }
    bindingsReady_ = true;
}

void Animator::ApplyPose() {
    if (!bindingsReady_ || bound_.empty() || state_ < 0) return;
    const auto& s = controller_->states[static_cast<size_t>(state_)];
    const AnimationClip& clip = controller_->ClipOf(s);
    // A looping time of 2.25 becomes 0.25; without a loop the pose holds at the clip's end.
    const double u = s.loop ? time_ - std::floor(time_) : std::min(time_, 1.0);
    // Read once: the writes below go through pointers the compiler cannot tell apart from these.
    Bound* const bounds = bound_.data();
    const size_t count = bound_.size();
    const AnimatorController::Binding* const specs = controller_->bindings.data();
    // Tracks add to what is there, and several may pose the same child, so each frame starts from
    // no offset.
    for (size_t i = 0; i < count; ++i) bounds[i].target = AnimationPose{};
    for (const auto& track : clip.tracks)
        track.Evaluate(static_cast<float>(u), bounds[static_cast<size_t>(track.binding)].target);

    const bool blending = IsInTransition();
    const float w = blending ? blendElapsed_ / blendDuration_ : 1.0f;
    for (size_t i = 0; i < count; ++i) {
        Bound& b = bounds[i];
        Transform* t = b.transform.Get();
        if (!t) continue;
        const auto& spec = specs[i];
        // Outside a cross-fade the state's pose is what gets written; it is not copied.
        if (blending) b.applied = AnimationPose::Mix(b.from, b.target, w, b.restAlpha);
        // Tells EnterState which of the two poses was in use last.
        b.appliedTarget = !blending;
        const AnimationPose& pose = blending ? b.applied : b.target;
        // Offsets ride on whatever else moves the part: a tween growing the body from
        // nothing at spawn must not leave it pinned at the scale it had at Start.
        if (spec.position) {
            // A value other than the one written last came from elsewhere and becomes the new
            // rest: written 5, found 7, and the offset now goes on top of 7. Without this test the
            // offset would pile up or undo the other movement.
            if (t->LocalPosition() != b.writtenPosition) b.restPosition = t->LocalPosition();
            b.writtenPosition = b.restPosition + pose.position;
            t->SetLocalPosition(b.writtenPosition);
        }
        if (spec.rotation) {
            if (t->LocalRotation() != b.writtenRotation) b.restRotation = t->LocalRotation();
            b.writtenRotation = b.restRotation * pose.rotation;
            t->SetLocalRotation(b.writtenRotation);
        }
        if (spec.scale) {
            if (t->LocalScale() != b.writtenScale) b.restScale = t->LocalScale();
            b.writtenScale = b.restScale * pose.scale;
            t->SetLocalScale(b.writtenScale);
        }
        // Alpha replaces the group's value instead of adding to it, so outside changes are not
        // tracked. A pose that sets none puts the rest alpha back.
        if (spec.alpha)
            if (auto* group = b.group.Get()) group->SetAlpha(pose.hasAlpha ? pose.alpha : b.restAlpha);
    }
}

// --- lifecycle and the frame step ---------------------------------------------

void Animator::Start() { Rebind(); }

void Animator::OnEnable() {
    EnsureHooked();
    // An index of 0 or more means it is already listed; a second entry would update it twice per
    // frame.
    if (registryIndex_ < 0) {
        registryIndex_ = static_cast<int>(g.list.size());
        g.list.push_back(this);
    }
}

void Animator::OnDisable() {
    // The slot is compared as well, since a reset can empty the list while an animator still holds
    // its old index.
    if (registryIndex_ >= 0 && static_cast<size_t>(registryIndex_) < g.list.size() &&
        g.list[static_cast<size_t>(registryIndex_)] == this) {
        g.list[static_cast<size_t>(registryIndex_)] = nullptr;
        g.holes = true;
    }
    registryIndex_ = -1;
}

// If the animator was disabled before, its index is already -1 and this changes nothing.
void Animator::OnDestroy() { OnDisable(); }

void Animator::UpdateAll(float deltaTime, float unscaledDeltaTime) {
    g.ticking = true;
    // Animators enabled during the step start with the next one.
    const size_t count = g.list.size();
    // Walks by index because an animator enabled during an update may grow the vector and move its
    // storage.
    for (size_t i = 0; i < count; ++i) {
        Animator* a = g.list[i];
        if (a && a->HasStarted() && a->IsActiveAndEnabled()) a->Update(a->unscaledTime ? unscaledDeltaTime : deltaTime);
    }
    g.ticking = false;
    if (g.holes) {
        // Closes the gaps without changing the order, then renumbers, because OnDisable finds its
        // slot by the stored index.
        std::erase(g.list, nullptr);
        for (size_t i = 0; i < g.list.size(); ++i) g.list[i]->registryIndex_ = static_cast<int>(i);
        g.holes = false;
    }
}

} // namespace Platform
