#pragma once

namespace Platform {

class Collider;

// Implemented by components that want to hear of trigger contacts of the
// colliders on their object; a disabled listener still hears them, so that what
// it knows of who is inside stays true. `other` is the collider on the other
// side, valid for the call only (keep a Ref<Collider> to hold on to it).
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
};

} // namespace Platform
