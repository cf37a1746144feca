/*
 * Ticks one layer's objects, applying queued additions and then queued removals before the pass.
 * With that order, an object added and removed between two ticks is never updated.
 */
#include "UpdatableContainer.h"

#include <algorithm>

namespace Vorad {

void UpdatableContainer::Update(float deltaTime) {
    objectsToUpdate.insert(objectsToUpdate.end(), objectsToAddToUpdate.begin(), objectsToAddToUpdate.end());
    objectsToAddToUpdate.clear();
    for (IUpdatable* object : objectsToRemoveFromUpdate) {
        auto it = std::find(objectsToUpdate.begin(), objectsToUpdate.end(), object);
        // Each removal request drops one entry, so an object added twice needs two.
        if (it != objectsToUpdate.end()) objectsToUpdate.erase(it);
    }
    objectsToRemoveFromUpdate.clear();

    // Entries of objects destroyed during the pass turn null; skip and compact.
    const size_t count = objectsToUpdate.size();
    for (size_t i = 0; i < count; ++i) {
        IUpdatable* object = objectsToUpdate[i];
        if (object) object->UpdateObject(layer, deltaTime);
    }
    if (hasHoles) {
        std::erase(objectsToUpdate, nullptr);
        hasHoles = false;
    }
}

// Live entries are nulled, not erased, because this can run inside Update's loop, where erasing
// would shift the entries still to be visited.
void UpdatableContainer::Forget(IUpdatable* object) {
    std::erase(objectsToAddToUpdate, object);
    std::erase(objectsToRemoveFromUpdate, object);
    for (auto& entry : objectsToUpdate) {
        if (entry == object) {
            entry = nullptr;
            hasHoles = true;
        }
    }
}

} // namespace Vorad
