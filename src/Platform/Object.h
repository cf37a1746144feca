#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object dies.
struct Anchor {
    Object* target = nullptr;
};
} // namespace detail

// Base of everything that can be destroyed while others still point at it.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t InstanceID() const { return instanceId_; }
    const std::shared_ptr<detail::Anchor>& Anchor() const { return anchor_; }
    // Makes every Ref read as empty before the destructors run (engine use).
    void ReleaseAnchor() { anchor_->target = nullptr; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
    uint64_t instanceId_;
};

// Non-owning reference that reads as empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) anchor_ = static_cast<const Object*>(object)->Anchor();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!anchor_ || !anchor_->target) return nullptr;
        return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { anchor_.reset(); }

    // Two refs are equal when they name the same object, or both are empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
};

} // namespace Platform
