#pragma once

#include "AI/AIInputControllerBase.h"

namespace Vorad::AI {

// Carries out the orders the unit's own attack logic gives through the base
// operations; it decides nothing by itself.
class BossAIInputController : public AIInputControllerBase {};

} // namespace Vorad::AI
