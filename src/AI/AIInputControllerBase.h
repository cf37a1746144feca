#pragma once

#include "Actors/ActorInputController.h"

namespace Vorad::Actors {
class BattlerActor;
}

namespace Vorad::AI {

// The base of every computer-driven controller. Units reach a champion's AI
// only through these two notices, so they need not know the champion AI.
class AIInputControllerBase : public Actors::ActorInputController {
public:
    // The unit or its army was hit.
    virtual void OnOwnerAttacked() {}
    // A battler started joining this unit's team.
    virtual void OnJoiningStarted(Actors::BattlerActor* battler) { (void)battler; }
};

} // namespace Vorad::AI
