#pragma once

#include "Platform/Component.h"
#include "SoundID.h"

namespace Vorad::Actors {
class ChampionActor;
}

namespace Vorad::Actors::Players {

// Marks the one champion the player controls and turns its life events into
// global events.
class PlayerActor : public Platform::Component {
public:
    static PlayerActor* Current() { return current.Get(); }
    ChampionActor* Champion() const { return champion.Get(); }

    void Serialize(Platform::FieldReader& r) override;

    Platform::Ref<ChampionActor> champion;
    SoundID deathSound;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnChampionDeath(int killerTeam);
    void OnChampionDamaged();
    void OnChampionRevived();
    void OnChampionDestroyed(int killerTeam);

    static inline Platform::Ref<PlayerActor> current;
    bool subscribed = false;
};

} // namespace Vorad::Actors::Players
