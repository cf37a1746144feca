#pragma once

#include <vector>

#include "Configuration/PlayerConfiguration.h"

namespace Vorad::Configuration {

class PerkConfig;

// The perk loadout of one round: every offer is drawn at construction, one set
// per choice, and the player's picks are kept in the sets.
class PlayerConfigurationController {
public:
    PlayerConfigurationController();

    PlayerConfiguration& SelectedPlayerConfiguration() { return selectedPlayerConfiguration; }
    const PlayerConfiguration& SelectedPlayerConfiguration() const { return selectedPlayerConfiguration; }
    // Every perk drawn this round, repeats included, in draw order.
    const std::vector<PerkConfig*>& GeneratedPerks() const { return generatedPerks; }
    int PerkNumber() const { return perkNumber; }
    // Index of the set the next choice offers.
    int DisplayedNumber() const { return displayedNumber; }

    // Draws the sets and appends them. A catalogue that runs dry leaves the
    // sets it cannot fill shorter (or empty) instead of failing the round.
    void UpdateConfiguration();
    void RefreshConfiguration();
    void AddConfiguration(PlayerConfiguration configuration);
    void SetDisplayedNumber(int value) { displayedNumber = value; }
    void NextDisplayedNumber() { ++displayedNumber; }
    void PreviousDisplayedNumber() {
        if (displayedNumber > 0) --displayedNumber;
    }

    // One weighted draw among the eligible perks not in excluded; 0 when none is.
    int GetRandomPerk(const std::vector<int>& excluded);
    // False when a NotSelectedHero condition names the selected hero.
    bool CheckConditions(const PerkConfig& perk) const;

private:
    PlayerConfiguration selectedPlayerConfiguration;
    std::vector<PerkConfig*> generatedPerks;
    int perkNumber = 0;
    int displayedNumber = 0;
};

} // namespace Vorad::Configuration
