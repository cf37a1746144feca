#pragma once

#include "Actors/Actor.h"

namespace Vorad::Actors {

class BattlerActor;

// A hero on the battlefield: owns a team, leads an army in formation, carries
// perks and its hero's skill, and revives a limited number of times.
class ChampionActor : public Actor {
public:
    bool IsPlayerActor() const { return isPlayerActor; }
    void SetIsPlayerActor(bool value) { isPlayerActor = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

    bool isPlayerActor = false;
};

} // namespace Vorad::Actors
