#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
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
    // Kept beside the owner: an object has one transform for life.
    Transform* transform() const { return transform_; }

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
    Transform* transform_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyRequested_ = false;
};

namespace detail {
// Remembered outcomes of casting a Component to one target type, by the
// component's dynamic type: a class's layout is fixed, so the cast is the same
// pointer shift (or the same miss) for every object of it. Saves the RTTI walk
// that GetComponent would repeat for every component it passes.
class CastTable {
public:
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t shift = 0;
        bool hit = false;
    };
    const Entry* Find(const std::type_info* type) const {
        if (slots_.empty()) return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t i = Slot(type) & mask;; i = (i + 1) & mask) {
            const Entry& e = slots_[i];
            if (e.type == type) return &e;
            if (!e.type) return nullptr;
        }
    }
    void Insert(const Entry& entry);

private:
    static size_t Slot(const std::type_info* type) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull);
    }
    std::vector<Entry> slots_;
    size_t used_ = 0;
};
} // namespace detail

// dynamic_cast<T*>(component), answered from a table once each dynamic type has
// been seen (one table per T; it grows only with new types).
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    static detail::CastTable table;
    const std::type_info* type = &typeid(*component);
    char* base = reinterpret_cast<char*>(component);
    if (const auto* e = table.Find(type)) return e->hit ? reinterpret_cast<T*>(base + e->shift) : nullptr;
    T* result = dynamic_cast<T*>(component);
    table.Insert({type, result ? reinterpret_cast<char*>(result) - base : 0, result != nullptr});
    return result;
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace Platform

// GameObject.h completes the templates above.
#include "Platform/GameObject.h"
