/*
 * Maps a round's ending to a fixed text name, or to an empty string for a value outside the enum.
 */
#include "Autoplay/RoundResult.h"

namespace Vorad::Autoplay {

const char* RoundResult::EndingName(EEnding ending) {
    switch (ending) {
    case EEnding::TimeUp:
        return "timeUp";
    case EEnding::LastChampion:
        return "lastChampion";
    case EEnding::ChampionLost:
        return "championLost";
    }
    return "";
}

} // namespace Vorad::Autoplay
