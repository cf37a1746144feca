#pragma once

#include "Platform/Object.h"

namespace Vorad::Actors {
class ChampionActor;
}

namespace Vorad::Skills {

// A hero's active ability at run time. The owning champion calls Init, then
// Start on its first frame, and Stop when it is switched off.
class Skill {
public:
    virtual ~Skill();

    virtual void Init(Actors::ChampionActor* playerActor);
    virtual void Stop() = 0;
    virtual void Start() {}

protected:
    Actors::ChampionActor* PlayerActor() const;

    // The owner may be destroyed while a skill is still referenced elsewhere.
    Platform::Ref<Actors::ChampionActor> playerActor;
};

} // namespace Vorad::Skills
