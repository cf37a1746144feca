#pragma once

#include <string>

namespace Vorad::Autoplay {

// The facts of one round the bot played, as the result screen had them.
struct RoundResult {
    // How the round ended.
    enum class EEnding { TimeUp, LastChampion, ChampionLost };

    int round = 0; // from 1
    bool win = false;
    EEnding ending = EEnding::TimeUp;
    // The player's place on the leaderboard when the round ended, from 1.
    int rank = 0;
    int champions = 0; // the player included
    std::string scene;
    // Game time from the battle screen showing to the result screen showing.
    double lengthSeconds = 0;
    int championKills = 0;
    int battlerKills = 0;
    int runes = 0;
    // What the result screen granted.
    int coins = 0;
    int experience = 0;

    static const char* EndingName(EEnding ending);
};

} // namespace Vorad::Autoplay
