/*
 * Registers BossAIInputController as a component type, adding no behaviour of its own.
 */
#include "AI/BossAIInputController.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::AI {

PLATFORM_REGISTER_COMPONENT(BossAIInputController);

} // namespace Vorad::AI
