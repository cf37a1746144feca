/*
 * Readies a slot marker for use: Init numbers it, frees it and places it under its parent.
 */
#include "AI/SpiralPoint.h"

#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Vorad::AI {

PLATFORM_REGISTER_COMPONENT(SpiralPoint);

void SpiralPoint::Init(int newIndex, const glm::vec3& localPosition) {
    index = newIndex;
    isOccupied = false;
    transform()->SetLocalPosition(localPosition);
}

} // namespace Vorad::AI
