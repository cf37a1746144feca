#pragma once

#include "UpdateLayer.h"

namespace Vorad {

// Anything ticked by UpdateSystem. A destroyed object drops out of every layer
// at once, so a forgotten removal can never tick freed memory.
class IUpdatable {
public:
    virtual void UpdateObject(UpdateLayer layer, float deltaTime) = 0;

protected:
    IUpdatable() = default;
    IUpdatable(const IUpdatable&) = default;
    IUpdatable& operator=(const IUpdatable&) = default;
    virtual ~IUpdatable();
};

} // namespace Vorad
