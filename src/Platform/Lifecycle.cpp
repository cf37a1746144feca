/*
 * Drives components through Awake, OnEnable, Start, OnDisable and OnDestroy as activity changes,
 * and frees objects. Awake and OnEnable run at once, while Start and requested destruction wait in
 * global queues until RunPendingStarts and RunPendingDestroys. Callbacks may re-enter this code,
 * so flags are set before the call they guard, and the longer passes hold Refs and check the flags
 * again.
 */
#include "Platform/Lifecycle.h"

#include <algorithm>

#include "Platform/Component.h"
#include "Platform/GameObject.h"
#include "Platform/RoutineScheduler.h"
#include "Platform/Scene.h"
#include "Platform/Transform.h"

namespace Platform {

namespace {
std::vector<Ref<Component>> g_pendingStarts;
std::vector<Ref<GameObject>> g_pendingObjectDestroys;
std::vector<Ref<Component>> g_pendingComponentDestroys;

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (auto& child : object->Children()) CollectSubtree(child.get(), out);
}
} // namespace

// Answers for the level above: a root counts as active only once its scene is loaded, so nodes of
// an unloaded scene stay off.
bool Lifecycle::ParentActive(const GameObject* object) {
    if (object->constructing_) return false;
    if (object->parent_) return object->parent_->activeInHierarchy_;
    return object->scene_ && object->scene_->IsLoaded();
}

void Lifecycle::Enable(Component* c) {
    c->enableCalled_ = true;
    c->OnEnable();
    // Checked after OnEnable, which may have turned the component off again. startQueued_ keeps
    // one that is toggled before its Start from being queued twice.
    if (!c->started_ && !c->startQueued_ && c->enableCalled_) {
        c->startQueued_ = true;
        g_pendingStarts.emplace_back(c);
    }
}

void Lifecycle::Disable(Component* c) {
    c->enableCalled_ = false;
    c->OnDisable();
    if (auto* sched = RoutineScheduler::Current()) sched->StopAll(c);
}

void Lifecycle::Refresh(GameObject* object) {
    if (!object || object->destroying_) return;
    // Pass 1: flags of the whole subtree first, so callbacks see the final state.
    std::vector<Ref<Component>> turnedOn, turnedOff;
    struct Walker {
        std::vector<Ref<Component>>& on;
        std::vector<Ref<Component>>& off;
        void Walk(GameObject* o, bool parentActive) {
            // Take a parent switched off and a child whose own flag is on: the child is inactive,
            // and turning the parent on flips both, listing the parent's components first. A child
            // with its own flag off stays off, along with everything under it.
            const bool now = parentActive && o->activeSelf_ && !o->constructing_;
            if (now != o->activeInHierarchy_) {
                o->activeInHierarchy_ = now;
                o->transform_->MarkSubtreeChanged();
                for (auto& c : o->components_) (now ? on : off).emplace_back(c.get());
            }
            for (auto& child : o->children_) Walk(child.get(), now);
        }
    } walker{turnedOn, turnedOff};
    walker.Walk(object, ParentActive(object));

    for (auto& ref : turnedOff) {
        Component* c = ref.Get();
        // An earlier OnDisable may have reactivated the object; its component then still counts as
        // enabled and needs no callback.
        if (c && c->enableCalled_ && !c->owner_->activeInHierarchy_) Disable(c);
    }
    for (auto& ref : turnedOn) {
        Component* c = ref.Get();
        if (!c || c->destroying_ || !c->owner_->activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have destroyed or disabled it, or a nested Refresh may have enabled it
        // already.
        c = ref.Get();
        if (c && !c->destroying_ && c->enabled_ && !c->enableCalled_ && c->owner_->activeInHierarchy_) Enable(c);
    }
}

void Lifecycle::OnComponentAdded(Component* c) {
    GameObject* o = c->owner_;
    // Awake waits for the first activation, when Refresh picks the component up.
    if (!o->activeInHierarchy_) return;
    Ref<Component> ref(c);
    c->awoken_ = true;
    c->Awake();
    // The Ref is tested first, as both c and o may be freed memory after Awake.
    if (ref && c->enabled_ && !c->enableCalled_ && o->activeInHierarchy_ && !c->destroying_) Enable(c);
}

void Lifecycle::SetComponentEnabled(Component* c, bool value) {
    if (c->enabled_ == value) return;
    c->enabled_ = value;
    // Only the flag is stored while the object is inactive; Refresh reads it at activation.
    if (c->destroying_ || !c->owner_ || !c->owner_->activeInHierarchy_) return;
    if (value) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enableCalled_) Enable(c);
    } else if (c->enableCalled_) {
        Disable(c);
    }
}

// The object stays in place until the queue runs. If something frees it earlier, the Ref reads
// null and is skipped.
void Lifecycle::RequestDestroy(GameObject* object) {
    if (!object || object->destroyRequested_ || object->destroying_) return;
    object->destroyRequested_ = true;
    g_pendingObjectDestroys.emplace_back(object);
}

void Lifecycle::RequestDestroy(Component* component) {
    if (!component || component->destroyRequested_ || component->destroying_) return;
    component->destroyRequested_ = true;
    g_pendingComponentDestroys.emplace_back(component);
}

// Hands ownership to the caller by taking the object out of its parent's children or its scene's
// roots. Letting the result go frees the whole subtree.
std::unique_ptr<GameObject> Lifecycle::Detach(GameObject* object) {
    std::unique_ptr<GameObject> owned;
    if (object->parent_) {
        object->parent_->transform_->MarkSubtreeChanged();
        auto& siblings = object->parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (object->scene_) {
        owned = object->scene_->TakeRoot(object);
    }
    object->parent_ = nullptr;
    object->transform_->parent_ = nullptr;
    object->transform_->stamp_ = ++Transform::clock_;
    return owned;
}

void Lifecycle::DestroyNow(GameObject* object) {
    if (!object || object->destroying_) return;
    std::vector<GameObject*> all;
    CollectSubtree(object, all);
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    // Marked throughout before any callback, so that AddComponent, Refresh and further destroy
    // calls on these objects are turned away. The OnDisable loop then finishes for the whole
    // subtree before the OnDestroy loop starts.
    for (GameObject* o : all) o->destroying_ = true;

    for (auto& r : refs) {
        if (!r) continue;
        for (size_t i = 0; i < r->components_.size(); ++i) {
            Component* c = r->components_[i].get();
            if (c->enableCalled_) Disable(c);
        }
    }
    for (auto& r : refs) {
        if (!r) continue;
        // Indexed with the size read afresh: OnDestroy may destroy a later component at once and
        // shrink the vector, while entries already passed refuse it through destroying_.
        for (size_t i = 0; i < r->components_.size(); ++i) {
            Component* c = r->components_[i].get();
            if (c->destroying_) continue;
            c->destroying_ = true;
            if (c->awoken_) c->OnDestroy();
            if (auto* sched = RoutineScheduler::Current()) sched->StopAll(c);
        }
    }
    // Everything pointing into the subtree reads as gone before memory is freed.
    for (auto& r : refs) {
        GameObject* o = r.Get();
        if (!o) continue;
        for (auto& c : o->components_) c->ReleaseAnchor();
        o->ReleaseAnchor();
    }

    // Freed here, with the whole subtree.
    std::unique_ptr<GameObject> owned = Detach(object);
}

// Skips OnDisable and OnDestroy, but still releases the anchors, so Refs read null before the
// memory goes.
void Lifecycle::Discard(GameObject* object) {
    if (!object) return;
    std::vector<GameObject*> all;
    CollectSubtree(object, all);
    for (GameObject* o : all) {
        o->destroying_ = true;
        for (auto& c : o->components_) {
            c->destroying_ = true;
            c->ReleaseAnchor();
        }
        o->ReleaseAnchor();
    }
    std::unique_ptr<GameObject> owned = Detach(object);
}

void Lifecycle::DestroyNow(Component* c) {
    if (!c || c->destroying_ || !c->owner_) return;
    GameObject* o = c->owner_;
    if (c == o->transform_) return; // a transform goes with its object
    if (c->enableCalled_) Disable(c);
    c->destroying_ = true;
    if (c->awoken_) c->OnDestroy();
    if (auto* sched = RoutineScheduler::Current()) sched->StopAll(c);
    c->ReleaseAnchor();
    auto it = std::find_if(o->components_.begin(), o->components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != o->components_.end()) {
        // Moved out before the erase, so the destructor runs once the vector is whole again.
        std::unique_ptr<Component> owned = std::move(*it);
        o->components_.erase(it);
    }
}

void Lifecycle::RunPendingStarts() {
    if (g_pendingStarts.empty()) return;
    std::vector<Ref<Component>> batch;
    // Swapped out, so a Start that enables further components fills a fresh queue, which waits for
    // the next call.
    batch.swap(g_pendingStarts);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared even when Start is skipped, so a component disabled in the meantime can queue
        // again at its next Enable.
        c->startQueued_ = false;
        if (c->started_ || !c->enableCalled_ || c->destroying_) continue;
        c->started_ = true;
        c->Start();
    }
}

void Lifecycle::RunPendingDestroys() {
    // Destruction callbacks may ask for more; those go in the same pass.
    while (!g_pendingComponentDestroys.empty() || !g_pendingObjectDestroys.empty()) {
        // Components go before objects in each round. An OnDestroy that requests another object
        // adds to the emptied queue and so causes one more round.
        std::vector<Ref<Component>> components;
        components.swap(g_pendingComponentDestroys);
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyNow(c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(g_pendingObjectDestroys);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(o);
    }
}

// Forgets what is queued without running any of it.
void Lifecycle::Clear() {
    g_pendingStarts.clear();
    g_pendingObjectDestroys.clear();
    g_pendingComponentDestroys.clear();
}

} // namespace Platform
