/*
 * Keeps one event per animation event name in a flat list searched from the front. Subscribing
 * creates the entry on first use through Entry, while firing and unsubscribing go through Find, so
 * unknown names add nothing.
 */
#include "Actors/AnimationEventsInterceptor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(AnimationEventsInterceptor);

Platform::Event<>& AnimationEventsInterceptor::Entry(const std::string& name) {
    if (auto* e = Find(name)) return *e;
    // Appending can move the list's storage, so the reference Entry returns is for immediate use,
    // not for keeping.
    subscribers.emplace_back(name, Platform::Event<>{});
    return subscribers.back().second;
}

Platform::Event<>* AnimationEventsInterceptor::Find(const std::string& name) {
    for (auto& [key, event] : subscribers)
        if (key == name) return &event;
    return nullptr;
}

Platform::EventToken AnimationEventsInterceptor::Subscribe(const std::string& eventName,
                                                           std::function<void()> callback) {
    return Entry(eventName).Subscribe(std::move(callback));
}

void AnimationEventsInterceptor::Unsubscribe(const std::string& eventName, Platform::EventToken token) {
    if (auto* e = Find(eventName)) e->Unsubscribe(token);
}

void AnimationEventsInterceptor::FireEvent(const std::string& eventName) {
    // The entry may go with this object during the call; Raise walks a snapshot.
    if (auto* e = Find(eventName)) e->Raise();
}

} // namespace Vorad
