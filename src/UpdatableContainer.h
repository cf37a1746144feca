#pragma once

#include <vector>

#include "IUpdatable.h"
#include "UpdateLayer.h"

namespace Vorad {

// The objects of one layer. Adds and removals wait for the layer's next tick,
// so the live list never changes while it is walked.
class UpdatableContainer {
public:
    explicit UpdatableContainer(UpdateLayer layer) : layer(layer) {}

    void Add(IUpdatable* object) { objectsToAddToUpdate.push_back(object); }
    void Remove(IUpdatable* object) { objectsToRemoveFromUpdate.push_back(object); }
    void Update(float deltaTime);
    // A destroyed object leaves every list at once.
    void Forget(IUpdatable* object);

    UpdateLayer Layer() const { return layer; }
    const std::vector<IUpdatable*>& Live() const { return objectsToUpdate; }

private:
    UpdateLayer layer;
    std::vector<IUpdatable*> objectsToAddToUpdate;
    std::vector<IUpdatable*> objectsToUpdate;
    std::vector<IUpdatable*> objectsToRemoveFromUpdate;
    bool hasHoles = false;
};

} // namespace Vorad
