#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Component.h"
#include "Platform/Event.h"

namespace Vorad {

// Turns the named events of animation clips into callbacks; sits beside the
// Animator that plays the clips.
class AnimationEventsInterceptor : public Platform::Component, public Platform::IAnimationEventReceiver {
public:
    // Several subscriptions to one name are all called, in order.
    template <class C>
    void Subscribe(const std::string& eventName, C* owner, void (C::*method)()) {
        Entry(eventName).Subscribe(owner, method);
    }
    template <class C>
    void Unsubscribe(const std::string& eventName, C* owner, void (C::*method)()) {
        if (auto* e = Find(eventName)) e->Unsubscribe(owner, method);
    }
    Platform::EventToken Subscribe(const std::string& eventName, std::function<void()> callback);
    void Unsubscribe(const std::string& eventName, Platform::EventToken token);

    // Names nobody subscribed are ignored.
    void FireEvent(const std::string& eventName);
    void OnAnimationEvent(const std::string& name) override { FireEvent(name); }

private:
    Platform::Event<>& Entry(const std::string& name);
    Platform::Event<>* Find(const std::string& name);

    std::vector<std::pair<std::string, Platform::Event<>>> subscribers;
};

} // namespace Vorad
