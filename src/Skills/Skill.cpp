/*
 * Init records the owning champion; PlayerActor resolves the reference on each call, so callers
 * check for null.
 */
#include "Skills/Skill.h"

#include "Actors/ChampionActor.h"

namespace Vorad::Skills {

Skill::~Skill() = default;

void Skill::Init(Actors::ChampionActor* owner) { playerActor = owner; }

Actors::ChampionActor* Skill::PlayerActor() const { return playerActor.Get(); }

} // namespace Vorad::Skills
