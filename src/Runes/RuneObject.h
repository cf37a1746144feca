#pragma once

#include <functional>
#include <memory>

#include "Platform/Component.h"
#include "Platform/Physics/ITriggerListener.h"
#include "SoundID.h"

namespace Vorad::Runes {

class Rune;
class RuneConfig;

// A rune lying on the battle map. The first champion to touch it takes it:
// the effect starts on each living member of its team and on the champion.
class RuneObject : public Platform::Component, public Platform::ITriggerListener {
public:
    // The effect started on the collecting champion, and the rune's kind.
    std::function<void(const std::shared_ptr<Rune>&, const RuneConfig*)> Collected;

    void Init(std::shared_ptr<const RuneConfig> config) { runeConfig = std::move(config); }
    const RuneConfig* Config() const { return runeConfig.get(); }
    bool IsCollected() const { return collected; }

    void OnTriggerEnter(Platform::Collider* other) override;
    void Serialize(Platform::FieldReader& r) override;

    // Template field; played only when the player's champion takes the rune.
    SoundID collectSound;
    // Set by the spawner.
    std::shared_ptr<const RuneConfig> runeConfig;

private:
    // Destruction waits for the frame's end; a second touch before then must
    // not hand the rune out twice.
    bool collected = false;
};

} // namespace Vorad::Runes
