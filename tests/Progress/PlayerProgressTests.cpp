/*
 * Tests the player's saved record: its exact text, its recovery from partial or unreadable text,
 * and the order of saving and announcing changes. It also covers the time functions, whose offsets
 * live in the same store. The record is a single loaded instance backed by a text in the
 * preferences, so many tests look at both sides, the object and the stored text. Restart drops the
 * loaded object, and the next Instance call has to build it from the store again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventBus.h"
#include "Platform/DeviceClock.h"
#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/Preferences.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Progress/PlayerProgress.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "TimeManager.h"

using namespace Vorad;
using Vorad::Progress::CurrencyTypeExtensions;
using Vorad::Progress::ECurrencyType;
using Vorad::Progress::PlayerProgress;

namespace {

// The sink is a plain function that cannot carry state of its own, so the lines are gathered in a
// global and emptied for each test.
std::vector<std::string> g_logged;
// Copies the text, because a view need not stay valid after the call.
void Capture(Platform::LogLevel, std::string_view line) { g_logged.emplace_back(line); }

class Progress : public ::testing::Test {
protected:
    Progress() : world(false) {
        // The world is already built at this point, so lines gathered earlier do not count in the
        // test.
        g_logged.clear();
        Platform::Log::SetSink(&Capture);
    }
    // Runs before the world member is destroyed, so lines logged during its teardown no longer
    // reach Capture.
    ~Progress() override { Platform::Log::SetSink(nullptr); }
    // Reads the store and not the loaded record, so it shows what was really written.
    static std::string Stored() { return Platform::Preferences::GetString(PlayerProgress::PrefsKey); }
    // Reopens the store and forgets the loaded record, as a restart would.
    void Restart() {
        // Closing and reopening the store is not enough: without ResetInstance the next Instance
        // call would return the record already in memory, and nothing would be read back.
        Platform::Preferences::Close();
        PlayerProgress::ResetInstance();
        Platform::Preferences::Open(world.DataDir());
    }
    TestWorld world;
};

// Fills the record for the exact text comparison. The order of the calls matters, since lists are
// written in the order in which their entries were made.
PlayerProgress FullRecord() {
    PlayerProgress p;
    p.playerName = "Ana \"the\" Bold";
    // The look-up creates the entry. Hard is asked for first, so its entry, written as currency 1,
    // comes before Soft, written as 0.
    p.currenciesData.GetCurrencyData(ECurrencyType::Hard).Amount = 5;
    p.currenciesData.GetCurrencyData(ECurrencyType::Soft).Amount = 1234;
    p.isSoundsEnabled = true;
    p.isMusicEnabled = false;
    p.isVibrationEnabled = true;
    // Too large for 32 bits, so a time that was narrowed on its way to the text or back would be
    // noticed.
    p.regTime = 63900000000;
    p.countDayInGame = 4;
    // A whole number of days, 739583 * 86400, as dates are kept in seconds but without a time of
    // day.
    p.lastDateInGame = 63899971200;
    p.experience = 77;
    p.selectedHeroID = 2;
    p.selectedMaterialID = 3;
    p.heroesData.heroDatas[0].Experience = 450;
    p.heroesData.heroDatas[0].ImprovementPoints = 2;
    p.heroesData.heroDatas[0].ChampionUpgradesData.damageMultiplier = 1.3f;
    Heroes::HeroData second;
    second.Id = 2;
    second.Experience = 10;
    second.ChampionUpgradesData.healthMultiplier = 1.1f + 0.1f;
    second.WarriorUpgradesData.attackSpeedMultiplier = 0.7f;
    p.heroesData.heroDatas.push_back(second);
    // Creates three battlers in this order, neither sorted nor reversed. The change to battler 1
    // on the next line finds the existing entry, so it stays in second place.
    for (int id : {4, 1, 7}) p.battlersData.GetBattlerData(id);
    p.battlersData.GetBattlerData(1).BattlerUpgradesData.armorMultiplier = 1.45f;
    p.dailyRewardsData.countDayInGame = 6;
    p.dailyRewardsData.lastDateInGame = 63899971200;
    p.dailyRewardsData.dailyRewardsCountReceived = 5;
    p.dailyRewardsData.valuableRewardsCountReceived = 1;
    p.metaSystemsData.presentedMetaSystems.push_back(MetaSystems::EMetaSystemType::DailyRewards);
    p.completedLevels = 12;
    return p;
}

TEST_F(Progress, AFullRecordWritesTheExactTextAndReadsBackEqual) {
    const PlayerProgress p = FullRecord();
    const std::string ones =
        R"({"healthMultiplier":1,"armorMultiplier":1,"damageMultiplier":1,"attackSpeedMultiplier":1})";
    // Key order, number format and the absence of spaces are all part of the comparison, so
    // adding, moving or renaming a saved field means changing this text too. The block of four
    // ones stands for upgrades that were never touched.
    const std::string expected =
        R"({"playerName":"Ana \"the\" Bold","currenciesData":{"currencyDatas":[{"Currency":1,"Amount":5},{"Currency":0,"Amount":1234}]},)"
        R"("isSoundsEnabled":true,"isMusicEnabled":false,"isVibrationEnabled":true,"regTime":63900000000,)"
        R"("countDayInGame":4,"lastDateInGame":63899971200,"experience":77,"selectedHeroID":2,"selectedMaterialID":3,)"
        R"("heroesData":{"heroDatas":[{"Id":3,"Experience":450,"ImprovementPoints":2,)"
        R"("ChampionUpgradesData":{"healthMultiplier":1,"armorMultiplier":1,"damageMultiplier":1.3,"attackSpeedMultiplier":1},)"
        R"("WarriorUpgradesData":)" +
        ones +
        R"(},)"
        R"({"Id":2,"Experience":10,"ImprovementPoints":0,)"
        R"("ChampionUpgradesData":{"healthMultiplier":1.2,"armorMultiplier":1,"damageMultiplier":1,"attackSpeedMultiplier":1},)"
        R"("WarriorUpgradesData":{"healthMultiplier":1,"armorMultiplier":1,"damageMultiplier":1,"attackSpeedMultiplier":0.7}}]},)"
        R"("battlersData":{"battlerDatas":[{"Id":4,"BattlerUpgradesData":)" +
        ones +
        R"(},)"
        R"({"Id":1,"BattlerUpgradesData":{"healthMultiplier":1,"armorMultiplier":1.45,"damageMultiplier":1,"attackSpeedMultiplier":1}},)"
        R"({"Id":7,"BattlerUpgradesData":)" +
        ones +
        R"(}]},)"
        R"("dailyRewardsData":{"countDayInGame":6,"lastDateInGame":63899971200,"dailyRewardsCountReceived":5,"valuableRewardsCountReceived":1},)"
        R"("metaSystemsData":{"presentedMetaSystems":[0]},"completedLevels":12})";
    EXPECT_EQ(p.ToJson(), expected);
    auto back = PlayerProgress::FromJson(expected);
    // Checked besides the text, because a field left out of both writing and reading would not
    // show up in a text comparison alone.
    EXPECT_TRUE(*back == p);
    EXPECT_EQ(back->ToJson(), expected) << "saving again writes identical text";
    // 1.1 + 0.1 in single precision is not 1.2 exactly, yet it reads back to itself.
    EXPECT_EQ(back->heroesData.heroDatas[1].ChampionUpgradesData.healthMultiplier, 1.1f + 0.1f);
}

TEST_F(Progress, AnEmptyStoreGivesTheFirstRunRecordAndWritesNothing) {
    // Taken before the record exists, so that its registration time can be enclosed between two
    // readings of the clock.
    const int64_t before = TimeManager::CurrentTime();
    PlayerProgress* p = PlayerProgress::Instance();
    EXPECT_EQ(p->PlayerName(), "Player");
    EXPECT_EQ(p->SelectedHeroID(), 3);
    EXPECT_EQ(p->SelectedMaterialID(), 0);
    ASSERT_EQ(p->HeroesData().HeroDatas().size(), 1u);
    EXPECT_TRUE(p->HeroesData().IsUnlocked(3));
    // The wallet starts without entries; they appear when a currency is first looked up.
    EXPECT_TRUE(p->CurrenciesData().currencyDatas.empty());
    EXPECT_TRUE(p->IsSoundsEnabled());
    EXPECT_TRUE(p->IsMusicEnabled());
    EXPECT_FALSE(p->IsVibrationEnabled());
    EXPECT_GE(p->RegTime(), before);
    EXPECT_LE(p->RegTime(), TimeManager::CurrentTime());
    EXPECT_FALSE(Platform::Preferences::HasKey(PlayerProgress::PrefsKey)) << "saved only with the first change";

    const int64_t regTime = p->RegTime();
    // The first change writes the whole record, the registration time included. If that were left
    // out, the restart would give the player a new one.
    p->SetMusicEnabled(false);
    Restart();
    EXPECT_FALSE(PlayerProgress::Instance()->IsMusicEnabled());
    EXPECT_EQ(PlayerProgress::Instance()->RegTime(), regTime);
}

struct ReadCase {
    const char* text;
    std::function<void(PlayerProgress&)> check;
};

// Two sets of defaults meet here. An empty store gives first-run values, such as sounds on, while
// a text that lacks the key keeps the values of a newly constructed record, where sounds are off.
TEST_F(Progress, ReadingKeepsAbsentKeysReplacesListsAndIgnoresUnknownKeys) {
    const std::vector<ReadCase> cases = {
        {R"({"playerName":"Zed"})",
         [](PlayerProgress& p) {
             EXPECT_EQ(p.PlayerName(), "Zed");
             EXPECT_TRUE(p.MetaSystemsData().presentedMetaSystems.empty());
             EXPECT_TRUE(p.HeroesData().IsUnlocked(3)) << "absent heroesData keeps hero 3";
             EXPECT_FALSE(p.IsSoundsEnabled()) << "a loaded record keeps construction values, not first-run ones";
         }},
        {R"({"heroesData":{"heroDatas":[]}})",
         [](PlayerProgress& p) {
             EXPECT_TRUE(p.HeroesData().HeroDatas().empty()) << "an empty list replaces the starting hero";
         }},
        {R"({"heroesData":{"heroDatas":[{"Id":1},{"Id":4,"Experience":9}]}})",
         [](PlayerProgress& p) {
             ASSERT_EQ(p.HeroesData().HeroDatas().size(), 2u);
             // The list is replaced, not merged, so the starting hero disappears when the text
             // does not name it.
             EXPECT_FALSE(p.HeroesData().IsUnlocked(3));
             EXPECT_EQ(p.HeroesData().GetExperience(4), 9);
             // Fields missing inside a list entry get their defaults too: a multiplier is 1, not
             // 0, so an old record does not wipe out a hero's strength.
             EXPECT_FLOAT_EQ(p.HeroesData().GetHeroData(1)->ChampionUpgradesData.DamageMultiplier(), 1);
         }},
        {R"({"future":{"x":[1,2]},"completedLevels":3,"currenciesData":{"currencyDatas":[{"Amount":8}]}})",
         [](PlayerProgress& p) {
             EXPECT_EQ(p.CompletedLevels(), 3);
             EXPECT_EQ(p.CurrenciesData().GetAmount(ECurrencyType::Soft), 8) << "absent Currency keeps Soft";
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto p = PlayerProgress::FromJson(c.text);
        c.check(*p);
    }
}

TEST_F(Progress, UnreadableTextIsKeptAsideAndAFreshRecordStarts) {
    // In several of these a valid name comes before the bad part, so a reader that applied values
    // as it went would leave "Ana" in the record. The last one is a number far beyond the range of
    // a 64-bit integer, which ends near 9.2e18.
    const char* bad[] = {
        "{\"playerName\":\"Ana\"",                    // cut short
        "[1,2,3]",                                    // not an object
        R"({"playerName":"Ana","experience":"ten"})", // wrong type
        R"({"playerName":"Ana","heroesData":null})",  // record as null
        R"({"playerName":"Ana","heroesData":{"heroDatas":[{"Id":1.5}]}})",
        R"({"playerName":"Ana","regTime":1e30})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Platform::Preferences::SetString(PlayerProgress::PrefsKey, text);
        // The text has to be in the store before Restart, because it is read by the first Instance
        // call after it.
        Platform::Preferences::Flush();
        Restart();
        // Cleared after the restart, so the single line counted below comes from loading the
        // record.
        g_logged.clear();
        PlayerProgress* p = PlayerProgress::Instance();
        EXPECT_EQ(p->PlayerName(), "Player") << "nothing of the bad text is applied";
        EXPECT_TRUE(p->IsSoundsEnabled()) << "first-run values";
        EXPECT_EQ(g_logged.size(), 1u);
        // The normal key is freed, so the next start finds no record instead of failing on the
        // same text again.
        EXPECT_FALSE(Platform::Preferences::HasKey(PlayerProgress::PrefsKey));
        // The text survives under a dated key.
        const std::string line = g_logged.empty() ? "" : g_logged[0];
        const size_t at = line.find("'Progress.damaged-");
        ASSERT_NE(at, std::string::npos) << line;
        // The key stands between quotes in the log line. With the opening quote at 2 and the
        // closing one at 21, the key starts at 3 and is 21 - 2 - 1 = 18 characters long.
        const std::string key = line.substr(at + 1, line.find('\'', at + 1) - at - 1);
        EXPECT_EQ(Platform::Preferences::GetString(key), text);
        // Removes the kept copy, so the next pass cannot find the text of this one.
        Platform::Preferences::DeleteKey(key);
        Platform::Preferences::Flush();
    }
}

TEST_F(Progress, SettersSaveBeforeTheirEvents) {
    PlayerProgress* p = PlayerProgress::Instance();
    std::string seenName, seenMaterial;
    // The handlers read the store while the event is being raised. If the event came before the
    // save, they would see the old text and the searches below would fail.
    EventBus::PlayerNameChanged.Subscribe([&] { seenName = Stored(); });
    EventBus::PlayerMaterialChanged.Subscribe([&] { seenMaterial = Stored(); });
    p->SetPlayerName("Quinn");
    p->SelectMaterial(2);
    EXPECT_NE(seenName.find("\"playerName\":\"Quinn\""), std::string::npos);
    EXPECT_NE(seenMaterial.find("\"selectedMaterialID\":2"), std::string::npos);
}

TEST_F(Progress, WalletLimitsEventsAndOrder) {
    int events = 0;
    EventBus::CurrencyAmountChanged.Subscribe([&](ECurrencyType) { ++events; });
    // Asking for an amount creates the entry in memory. That is why Hard stands first in the text
    // saved below, though nothing was ever added to it.
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 0);
    EXPECT_FALSE(Platform::Preferences::HasKey(PlayerProgress::PrefsKey)) << "a look-up does not save";

    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 0);
    EXPECT_EQ(events, 1) << "adding zero still announces and saves";
    EXPECT_NE(Stored().find(R"("currencyDatas":[{"Currency":1,"Amount":0},{"Currency":0,"Amount":0}])"),
              std::string::npos);

    CurrencyTypeExtensions::Add(ECurrencyType::Soft, 10);
    // A spend is all or nothing: 11 out of 10 is refused and the balance stays whole, as the spend
    // of exactly 10 then shows.
    EXPECT_FALSE(CurrencyTypeExtensions::Spend(ECurrencyType::Soft, 11));
    EXPECT_EQ(events, 2) << "a refused spend raises nothing";
    EXPECT_TRUE(CurrencyTypeExtensions::Spend(ECurrencyType::Soft, 10));
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 0);
    EXPECT_EQ(events, 3);
}

TEST_F(Progress, ClockOffsetsShiftTimeAndDate) {
    TimeManager::Initialize();
    const int64_t time = TimeManager::CurrentTime();
    const int64_t date = TimeManager::CurrentDate();
    // A date is a time in seconds cut to midnight, so it divides evenly by the 86400 seconds of a
    // day.
    EXPECT_EQ(date % 86400, 0);
    EXPECT_EQ(TimeManager::CurrentDate() + 0, date);
    TimeManager::SetDaysOffset(1);
    EXPECT_EQ(TimeManager::CurrentDate(), date + 86400);
    EXPECT_EQ(TimeManager::CurrentTime(), time + 86400);
    TimeManager::SetHoursOffset(2);
    TimeManager::SetMinutesOffset(-30);
    // The offsets add up and may be negative: 2 hours less 30 minutes is 7200 - 1800 = 5400
    // seconds on top of the day. The exact comparison relies on the test clock standing still
    // between the calls.
    EXPECT_EQ(TimeManager::CurrentTime(), time + 86400 + 5400);
    Restart();
    // Initialize has to run again after the restart before the stored offset is checked.
    TimeManager::Initialize();
    EXPECT_EQ(TimeManager::DaysOffset(), 1) << "offsets are kept in the store";
    // 2027-01-01 00:00 local is the test clock's start: 0001-01-01 to then.
    EXPECT_EQ(date, (Platform::DeviceClock::DaysFromCivil(2027, 1, 1) * 86400) + TimeManager::EpochOffsetSeconds);
}

TEST_F(Progress, RemainingTimeTexts) {
    // The unit letters come from the localised texts, so these have to be loaded before the first
    // call.
    Platform::Localization::Load();
    const std::string d = "<size=75%>d</size>", h = "<size=75%>h</size>", m = "<size=75%>m</size>",
                      s = "<size=75%>s</size>";
    // The short form shows the largest unit and the one right below it, and drops the second if it
    // is zero. So 90061 seconds, a day, an hour, a minute and a second, read as a day and an hour,
    // and 3601 as one hour, because its minutes are 0 and seconds are too far down.
    const std::pair<int64_t, std::string> shortForms[] = {
        {0, "0" + s},
        {59, "59" + s},
        {61, "1" + m + " 1" + s},
        {60, "1" + m},
        {3600, "1" + h},
        {7200, "2" + h},
        {3660, "1" + h + " 1" + m},
        {3601, "1" + h},
        {90061, "1" + d + " 1" + h},
        {86400 * 3 + 59, "3" + d},
    };
    for (auto& [seconds, text] : shortForms)
        EXPECT_EQ(TimeManager::GetLocalizedStringFromRemainingTime(seconds), text) << seconds;
    // The clock form shows hours only when there are some, and never turns them into days: 90000
    // seconds are 25:00:00.
    const std::pair<int64_t, const char*> clockForms[] = {
        {0, "00:00"}, {5, "00:05"}, {125, "02:05"}, {3725, "01:02:05"}, {36000, "10:00:00"}, {90000, "25:00:00"},
    };
    for (auto& [seconds, text] : clockForms)
        EXPECT_EQ(TimeManager::GetStringFromRemainingTime(seconds), text) << seconds;
}

} // namespace
