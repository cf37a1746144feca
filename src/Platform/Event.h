#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Platform/Object.h"

namespace Platform {

// Handle for a listener subscribed by callable; 0 is never handed out.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Ordered multicast event. Raising walks a snapshot of the listener list, so
// subscriptions and removals made during a raise take effect from the next raise.
// Listeners whose owning Object is gone are skipped.
template <class... Args>
class Event {
public:
    template <class C>
    void Subscribe(C* owner, void (C::*method)(Args...)) {
        Listener l;
        l.owner = owner;
        StoreMethod(l, method);
        if constexpr (std::is_base_of_v<Object, C>) l.life = static_cast<const Object*>(owner)->Anchor();
        l.call = [owner, method](Args... args) { (owner->*method)(args...); };
        Append(std::move(l));
    }

    // Removes every listener with the same owner and method.
    template <class C>
    void Unsubscribe(C* owner, void (C::*method)(Args...)) {
        Listener key;
        StoreMethod(key, method);
        RemoveIf([&](const Listener& l) {
            return l.owner == owner && l.methodSize == key.methodSize &&
                   std::memcmp(l.method, key.method, key.methodSize) == 0;
        });
    }

    EventToken Subscribe(std::function<void(Args...)> callback) {
        Listener l;
        l.token = nextToken_++;
        l.call = std::move(callback);
        Append(std::move(l));
        return EventToken{l.token};
    }

    // Callable bound to an Object: skipped once the object is gone.
    EventToken Subscribe(const Object* owner, std::function<void(Args...)> callback) {
        Listener l;
        l.token = nextToken_++;
        l.life = owner->Anchor();
        l.call = std::move(callback);
        Append(std::move(l));
        return EventToken{l.token};
    }

    void Unsubscribe(EventToken token) {
        if (!token) return;
        RemoveIf([&](const Listener& l) { return l.token == token.id; });
    }

    void Raise(Args... args) {
        if (!listeners_) return;
        // Holding the list keeps it alive; a change during the raise copies it.
        std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
        for (const Listener& l : *snapshot) {
            if (l.life && !l.life->target) continue;
            if (l.call) l.call(args...);
        }
    }

    void operator()(Args... args) { Raise(args...); }

    bool HasListeners() const { return listeners_ && !listeners_->empty(); }
    size_t ListenerCount() const { return listeners_ ? listeners_->size() : 0; }
    void Clear() { listeners_.reset(); }

private:
    struct Listener {
        const void* owner = nullptr;
        alignas(alignof(std::max_align_t)) unsigned char method[2 * sizeof(void*)] = {};
        size_t methodSize = 0;
        uint64_t token = 0;
        std::shared_ptr<detail::Anchor> life;
        std::function<void(Args...)> call;
    };

    template <class M>
    static void StoreMethod(Listener& l, M method) {
        static_assert(sizeof(M) <= sizeof(l.method), "member function pointer too large");
        std::memcpy(l.method, &method, sizeof(M));
        l.methodSize = sizeof(M);
    }

    std::vector<Listener>& Writable() {
        if (!listeners_) {
            listeners_ = std::make_shared<std::vector<Listener>>();
        } else if (listeners_.use_count() > 1) {
            listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
        }
        return *listeners_;
    }

    void Append(Listener&& l) { Writable().push_back(std::move(l)); }

    template <class Pred>
    void RemoveIf(Pred pred) {
        if (!listeners_) return;
        bool any = false;
        for (const Listener& l : *listeners_) any = any || pred(l);
        if (!any) return;
        auto& list = Writable();
        std::erase_if(list, pred);
    }

    std::shared_ptr<std::vector<Listener>> listeners_;
    uint64_t nextToken_ = 1;
};

} // namespace Platform
