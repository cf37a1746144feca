#pragma once

#include <string>
#include <vector>

namespace Vorad::Autoplay {

// Where the player stands at the end of a run: the wallet, the selected hero and
// every upgrade bought so far, read from the saved record.
struct PlayerSummary {
    struct Multipliers {
        float health = 1, armor = 1, damage = 1, attackSpeed = 1;
    };
    struct Battler {
        int id = 0;
        Multipliers upgrades;
    };

    int softCoins = 0;
    int hardCoins = 0;
    int heroID = 0;
    int heroLevel = 0;
    int heroExperience = 0;
    int improvementPoints = 0;
    Multipliers heroUpgrades;
    std::vector<Battler> battlers;
    int daysInGame = 0;
    int dailyRewardsClaimed = 0;
    int valuableRewardsClaimed = 0;
    int featuresAnnounced = 0;
    // Bought by the bot during the run.
    int championUpgradesBought = 0;
    int battlerUpgradesBought = 0;

    // From the loaded record.
    static PlayerSummary Read();
    // "wallet 340 coins, 0 gems; hero 3 level 4 (1 points); ..." for the console.
    std::string Line() const;
};

} // namespace Vorad::Autoplay
