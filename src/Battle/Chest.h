#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Battle/ChestConfig.h"
#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Object.h"
#include "Platform/Physics/ITriggerListener.h"
#include "SoundID.h"
#include "VFX.h"

namespace Vorad {
namespace Actors {
class Actor;
class ChampionActor;
} // namespace Actors
namespace UI {
class BattlerJoiningIndicator;
}

// A chest on the battle map. A champion's joining zone touching it starts a
// capture for its team; the team keeps it while any of its contenders lives.
// A full ring pays the player when the player's team took it, then the chest
// sinks away.
class Chest : public Platform::Component, public IUpdatable, public Platform::ITriggerListener {
public:
    static constexpr float DisappearDuration = 0.5f;
    static constexpr float SinkDepth = 2.0f;

    // Once, when the chest has been captured (by anyone).
    std::function<void()> Collected;

    const ChestConfig* Config() const { return config.get(); }
    bool IsJoining() const { return isJoining; }
    bool IsEnableJoining() const { return isEnableJoining; }
    int JoiningTeamID() const { return joiningTeamID; }
    UI::BattlerJoiningIndicator* JoiningIndicator() const;

    void OnTriggerEnter(Platform::Collider* other) override;
    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

    // Template fields.
    std::shared_ptr<const ChestConfig> config;
    VFX collectVFX;
    // Heard when the player's team takes the chest, with its payout.
    SoundID collectSound;
    // Reference pixels (of a 1920-high screen) the ring sits above the chest.
    float joiningIndicatorOffset = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartJoining(Actors::ChampionActor* champion);
    void StopJoining();
    void OnFillJoining();
    void PlaceJoiningIndicator();
    void DestroyJoiningIndicator();
    void PayOut();

    bool isJoining = false;
    bool isEnableJoining = true;
    int joiningTeamID = 0;
    std::vector<Platform::Ref<Actors::Actor>> joiningActors;
    Platform::Ref<UI::BattlerJoiningIndicator> battlerJoiningIndicator;
    bool registered = false;
};

} // namespace Vorad
