#pragma once

#include <memory>
#include <vector>

#include "Platform/Object.h"

namespace Platform {

class Component;
class GameObject;

// Drives the component lifecycle: activation changes of hierarchies, the queue of
// first-frame steps, and destruction (deferred and immediate).
class Lifecycle {
public:
    // Re-evaluates activeInHierarchy of the subtree and runs the callbacks.
    static void Refresh(GameObject* object);
    static void OnComponentAdded(Component* component);
    static void SetComponentEnabled(Component* component, bool value);

    static void RequestDestroy(GameObject* object);
    static void RequestDestroy(Component* component);
    static void DestroyNow(GameObject* object);
    static void DestroyNow(Component* component);
    // Releases a subtree built but never activated (no callbacks).
    static void Discard(GameObject* object);

    // Frame phases, called by the engine.
    static void RunPendingStarts();
    static void RunPendingDestroys();
    static void Clear();

private:
    static bool ParentActive(const GameObject* object);
    // Takes the object out of its parent or scene; the caller owns it then.
    static std::unique_ptr<GameObject> Detach(GameObject* object);
    static void Enable(Component* component);
    static void Disable(Component* component);
};

} // namespace Platform
