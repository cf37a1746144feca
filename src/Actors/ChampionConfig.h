#pragma once

#include "Actors/ActorConfig.h"

namespace Vorad::Actors {

// One hero as a champion (the entries of the champion catalogue).
class ChampionConfig : public ActorConfig {
public:
    // The template of the player's own champion of this hero.
    const Platform::AssetPath& PlayerPrefab() const { return playerPrefab; }

    void Serialize(Platform::FieldReader& r) override;

    Platform::AssetPath playerPrefab;
};

} // namespace Vorad::Actors
