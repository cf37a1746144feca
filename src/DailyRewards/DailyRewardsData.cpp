/*
 * Keeps the day and claim counters and moves them to and from the JSON save. The three mutators
 * change the counters in memory and then save the player record at once, so a claim or a counted
 * day does not wait for a later save. Nothing here checks whether a claim is due; callers compare
 * the counters first.
 */
#include "DailyRewards/DailyRewardsData.h"

#include "Progress/PlayerProgress.h"
#include "Progress/SaveReader.h"
#include "TimeManager.h"

namespace Vorad::DailyRewards {

void DailyRewardsData::SetLastDateInGame() {
    // The date and the day count change together before the save, so the record does not hold a
    // new date with the old count.
    lastDateInGame = TimeManager::CurrentDate();
    ++countDayInGame;
    Progress::PlayerProgress::Instance()->Save();
}

void DailyRewardsData::AdditionalDailyRewardsCountReceived() {
    ++dailyRewardsCountReceived;
    Progress::PlayerProgress::Instance()->Save();
}

void DailyRewardsData::AdditionalValuableRewardsCountReceived() {
    ++valuableRewardsCountReceived;
    Progress::PlayerProgress::Instance()->Save();
}

// The keys must match those in ReadSave, or a counter is lost on the next load.
void DailyRewardsData::WriteSave(Platform::JsonWriter& w) const {
    w.BeginObject();
    w.Key("countDayInGame").Value(countDayInGame);
    w.Key("lastDateInGame").Value(lastDateInGame);
    w.Key("dailyRewardsCountReceived").Value(dailyRewardsCountReceived);
    w.Key("valuableRewardsCountReceived").Value(valuableRewardsCountReceived);
    w.EndObject();
}

void DailyRewardsData::ReadSave(const nlohmann::json& o, const std::string& path) {
    using Progress::SaveReader;
    SaveReader::Read(o, "countDayInGame", countDayInGame, path);
    SaveReader::Read(o, "lastDateInGame", lastDateInGame, path);
    SaveReader::Read(o, "dailyRewardsCountReceived", dailyRewardsCountReceived, path);
    SaveReader::Read(o, "valuableRewardsCountReceived", valuableRewardsCountReceived, path);
}

} // namespace Vorad::DailyRewards
