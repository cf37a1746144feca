#pragma once

#include <glm/glm.hpp>

#include "Platform/Component.h"

namespace Vorad::AI {

// A numbered slot marker that a unit can take: its place is relative to the
// marker's parent.
class SpiralPoint : public Platform::Component {
public:
    int Index() const { return index; }
    bool IsOccupied() const { return isOccupied; }
    void SetIsOccupied(bool value) { isOccupied = value; }

    // A fresh, free slot at the given place under the parent.
    void Init(int newIndex, const glm::vec3& localPosition);

private:
    int index = 0;
    bool isOccupied = false;
};

} // namespace Vorad::AI
