#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/JsonWriter.h"

namespace Vorad::DailyRewards {

// Day and claim counters of the daily rewards, saved in the player record.
class DailyRewardsData {
public:
    int CountDayInGame() const { return countDayInGame; }
    int64_t LastDateInGame() const { return lastDateInGame; }
    int DailyRewardsCountReceived() const { return dailyRewardsCountReceived; }
    int ValuableRewardsCountReceived() const { return valuableRewardsCountReceived; }

    // Counts today as a day in the game; each of the three saves the record.
    void SetLastDateInGame();
    void AdditionalDailyRewardsCountReceived();
    void AdditionalValuableRewardsCountReceived();

    void WriteSave(Platform::JsonWriter& w) const;
    void ReadSave(const nlohmann::json& object, const std::string& path);
    friend bool operator==(const DailyRewardsData&, const DailyRewardsData&) = default;

    int countDayInGame = 0;
    int64_t lastDateInGame = 0;
    int dailyRewardsCountReceived = 0;
    int valuableRewardsCountReceived = 0;
};

} // namespace Vorad::DailyRewards
