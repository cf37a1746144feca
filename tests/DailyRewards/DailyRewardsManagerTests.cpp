/*
 * Exercises the daily rewards from counting days to claiming and to the pop-up in the lobby. The
 * day count tests and the lobby test boot a DailyWorld, whose clock and data folder they control.
 * The claim tests run a TestWorld to the lobby, put in a small known reward table with UseWeek and
 * set the counters directly with SetCounts. Results are read from the live record, from the saved
 * one, from the events raised and from the screens shown.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "DailyRewards/DailyWorld.h"
#include "DailyRewardsParameters.h"
#include "EventBus.h"
#include "Platform/Preferences.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "TestWorld.h"
#include "TimeManager.h"
#include "UI/DailyRewardsPopup.h"
#include "UI/RewardsScreen.h"

using namespace Vorad;
using Progress::ECurrencyType;

namespace {

// Looks the record up on every call, so it stays right after a restart has replaced the engine.
DailyRewards::DailyRewardsData& Data() { return DailyWorld::Data(); }
DailyRewards::DailyRewardsManager& Manager() { return DailyWorld::Manager(); }

Rewards::Reward Coins(ECurrencyType currency, int amount) {
    Rewards::Reward r;
    r.Type = Rewards::ERewardType::Currency;
    r.Currency = currency;
    r.Amount = amount;
    return r;
}

// Day n pays 10 n coins, but day 2 pays 15 + 5 coins and 3 gems (merged on claim);
// valuable reward n pays 100 n gems, three to a bar of five days each.
void UseWeek() {
    auto p = std::make_shared<DailyRewardsParameters>();
    for (int day = 1; day <= 7; ++day) {
        DailyRewards::DailyReward set;
        set.rewards = {Coins(ECurrencyType::Soft, day * 10)};
        p->dailyRewards.push_back(set);
    }
    // Replaces the 20 coins the loop gave day 2. The two coin entries still add up to 20, with the
    // gems between them, so merging has to join entries that are not neighbours.
    p->dailyRewards[1].rewards = {Coins(ECurrencyType::Soft, 15), Coins(ECurrencyType::Hard, 3),
                                  Coins(ECurrencyType::Soft, 5)};
    p->numberOfValuableRewardsPerProgressBar = 3;
    p->numberOfDaysPerProgressBar = 5;
    for (int n = 1; n <= 3; ++n) {
        DailyRewards::DailyReward set;
        set.rewards = {Coins(ECurrencyType::Hard, n * 100)};
        p->valuableRewards.push_back(set);
    }
    DailyRewardsParameters::SetInstance(p);
}

// Writes the counters in memory alone, without a claim or an event. Saved() is expected to show
// them once a claim has stored the record.
void SetCounts(int days, int dailyClaimed, int valuableClaimed) {
    Data().countDayInGame = days;
    Data().dailyRewardsCountReceived = dailyClaimed;
    Data().valuableRewardsCountReceived = valuableClaimed;
}

// The record as saved, read back.
std::unique_ptr<Progress::PlayerProgress> Saved() {
    return Progress::PlayerProgress::FromJson(Platform::Preferences::GetString(Progress::PlayerProgress::PrefsKey));
}

bool ReachLobby(TestWorld& world) {
    return world.RunUntil([] { return DailyWorld::InLobby(); });
}

TEST(DailyDayCount, FirstStartCountsOneDayAndOwesItsReward) {
    DailyWorld world;
    ASSERT_TRUE(world.Initialized());
    EXPECT_EQ(Data().CountDayInGame(), 1);
    EXPECT_EQ(Data().LastDateInGame(), TimeManager::CurrentDate());
    EXPECT_TRUE(Manager().HasNotClaimedDailyReward());
    EXPECT_FALSE(Manager().HasNotClaimedValuableReward());
    EXPECT_EQ(Saved()->dailyRewardsData.CountDayInGame(), 1) << "the count is saved at once";
}

TEST(DailyDayCount, ARestartCountsOneDayOnlyOnAnotherDate) {
    struct Case {
        const char* name;
        int64_t later;
        int days;
    };
    // From 10:00, nine hours lead to 19:00 and fourteen hours less a minute to 23:59, both on the
    // same date. Skipped days add one day and not five, and a date that lies earlier counts as
    // well, since what matters is that the date differs.
    const Case cases[] = {
        {"the same evening", 9 * 3600, 1},
        {"a minute before midnight", 14 * 3600 - 60, 1},
        {"the next morning", DailyWorld::Day, 2},
        {"after four skipped days", 5 * DailyWorld::Day + 3600, 2},
        {"the clock set back a day", -DailyWorld::Day, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyWorld world;
        ASSERT_TRUE(world.Initialized());
        // The counters have to come back from the data folder here, because the old engine is gone
        // before the new one boots.
        world.Restart(DailyWorld::Morning + c.later);
        ASSERT_TRUE(world.Initialized());
        EXPECT_EQ(Data().CountDayInGame(), c.days);
        EXPECT_EQ(Data().LastDateInGame(), TimeManager::CurrentDate());
    }
}

TEST(DailyDayCount, MidnightWhileRunningCountsTheNewDayWithinAFifthOfASecond) {
    DailyWorld world(DailyWorld::Morning + 14 * 3600 - 10); // 23:59:50
    ASSERT_TRUE(world.Initialized());
    ASSERT_EQ(Data().CountDayInGame(), 1);
    int raised = 0;
    const Platform::EventToken token = EventBus::DailyRewardUpdated.Subscribe([&] { ++raised; });
    const int64_t today = TimeManager::CurrentDate();
    // The condition is tested before each frame, so the run stops at the first frame on the new
    // date. The start is ten seconds before midnight, and 1200 frames are twenty seconds at 60
    // frames a second.
    ASSERT_TRUE(world.RunUntil([&] { return TimeManager::CurrentDate() != today; }, 1200));
    EXPECT_EQ(Data().CountDayInGame(), 1) << "not counted before midnight";
    ASSERT_TRUE(world.RunUntil([] { return Data().CountDayInGame() == 2; }, 60));
    // CurrentDate is in seconds and marks the start of the day, so adding a day gives the midnight
    // just passed. The difference is how many milliseconds ago that was.
    const int64_t late = TimeManager::CurrentMilliseconds() - (today + DailyWorld::Day) * 1000;
    EXPECT_LE(late, 200 + 17) << "within a check interval and a frame";
    EXPECT_EQ(raised, 1);
    // Several more check intervals pass within this second, and none of them may count the same
    // day again.
    world.Seconds(1);
    EXPECT_EQ(Data().CountDayInGame(), 2);
    EXPECT_EQ(raised, 1);
    // The handler refers to the local counter, so it has to be removed before the test returns.
    EventBus::DailyRewardUpdated.Unsubscribe(token);
}

TEST(DailyDayCount, TheClockOffsetCountsADayAtTheNextCheck) {
    DailyWorld world;
    ASSERT_TRUE(world.Initialized());
    ASSERT_EQ(Data().CountDayInGame(), 1);
    const int64_t today = TimeManager::CurrentDate();
    TimeManager::SetDaysOffset(1);
    // Fifteen frames, a little more than the fifth of a second between two checks.
    world.Seconds(0.25f);
    EXPECT_EQ(Data().CountDayInGame(), 2);
    EXPECT_EQ(Data().LastDateInGame(), today + DailyWorld::Day);
}

TEST(DailyClaim, EachClaimGrantsTheNextSetOfTheWeekMerged) {
    struct Case {
        int claimedBefore;
        int index;
        int coins;
        int gems;
    };
    // The eighth claim starts the week again: day 2's set at the ninth.
    const Case cases[] = {{0, 0, 10, 0}, {1, 1, 20, 3}, {6, 6, 70, 0}, {7, 0, 10, 0}, {8, 1, 20, 3}};
    TestWorld world;
    ASSERT_TRUE(ReachLobby(world));
    UseWeek();
    auto* ui = UI::UIController::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimedBefore);
        // One day more than the claims made, so exactly one daily reward is owed. The set is the
        // number of earlier claims modulo seven: 6 gives index 6, 7 gives 0 and 8 gives 1.
        SetCounts(c.claimedBefore + 1, c.claimedBefore, 0);
        // The purse keeps filling from case to case, so each case compares differences and not
        // totals.
        const int coins = Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft);
        const int gems = Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard);
        std::vector<int> received;
        const Platform::EventToken token =
            EventBus::DailyRewardReceived.Subscribe([&](int index) { received.push_back(index); });
        Manager().ClaimDailyReward();
        EventBus::DailyRewardReceived.Unsubscribe(token);

        EXPECT_EQ(received, std::vector<int>{c.index});
        EXPECT_EQ(Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft) - coins, c.coins);
        EXPECT_EQ(Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard) - gems, c.gems);
        EXPECT_EQ(Saved()->dailyRewardsData.DailyRewardsCountReceived(), c.claimedBefore + 1);
        EXPECT_FALSE(Manager().HasNotClaimedDailyReward());
        auto* shown = ui->GetScreen<UI::RewardsScreen>();
        ASSERT_NE(shown, nullptr) << "the claim shows what it gave";
        EXPECT_EQ(shown->RewardContainer()->ChildCount(), c.gems > 0 ? 2 : 1) << "one tile per merged reward";
        // Removes the screen so that the next case finds the one its own claim opened.
        ui->DestroyScreen(shown);
    }
    // Merging must add up in a copy. Adding the 5 coins into the asset would leave 20 there, and
    // the next claim of day 2 would pay 25.
    EXPECT_EQ(DailyRewardsParameters::Instance()->dailyRewards[1].rewards[0].Amount, 15) << "the asset is unchanged";
}

TEST(DailyClaim, DaysPlayedWithoutClaimingAreClaimedOneAfterAnother) {
    TestWorld world;
    ASSERT_TRUE(ReachLobby(world));
    UseWeek();
    SetCounts(3, 0, 0);
    auto* ui = UI::UIController::Instance();
    std::vector<int> received;
    const Platform::EventToken token =
        EventBus::DailyRewardReceived.Subscribe([&](int index) { received.push_back(index); });
    // Three days with no claim owe three rewards. The cap of five events ends the loop if the debt
    // does not go down, and the comparison below then fails.
    while (Manager().HasNotClaimedDailyReward() && received.size() < 5) {
        Manager().ClaimDailyReward();
        ui->DestroyScreen(ui->GetScreen<UI::RewardsScreen>());
    }
    EventBus::DailyRewardReceived.Unsubscribe(token);
    EXPECT_EQ(received, (std::vector<int>{0, 1, 2}));
    // A total and not a difference: it relies on a new world starting with no coins.
    EXPECT_EQ(Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 10 + 20 + 30);
}

TEST(DailyClaim, AValuableRewardIsOwedPerFiveDaysOfPlay) {
    struct Case {
        int days;
        int claimed;
        bool owed;
    };
    // Owed while days / 5, rounded down, is more than the number claimed: 9 / 5 is 1, which one
    // claim settles, while 10 / 5 is 2, so one claim still leaves a reward open.
    const Case cases[] = {{4, 0, false}, {5, 0, true}, {9, 1, false}, {10, 0, true}, {10, 1, true}, {10, 2, false}};
    TestWorld world;
    ASSERT_TRUE(ReachLobby(world));
    UseWeek();
    for (const Case& c : cases) {
        // As many daily claims as days, so no daily reward is open and the combined query depends
        // on the valuable one alone.
        SetCounts(c.days, c.days, c.claimed);
        EXPECT_EQ(Manager().HasNotClaimedValuableReward(), c.owed) << c.days << " days, " << c.claimed << " claimed";
        EXPECT_EQ(Manager().HasNotClaimedDailyOrValuableReward(), c.owed);
    }

    // The fourth valuable reward starts the sets again.
    SetCounts(20, 20, 3);
    std::vector<int> received;
    const Platform::EventToken token =
        EventBus::ValuableRewardReceived.Subscribe([&](int index) { received.push_back(index); });
    // 20 / 5 makes four due with three claimed, so one is owed. Its index is 3 modulo the three
    // sets, which is 0, and that set pays 100 gems.
    Manager().ClaimValuableReward();
    EventBus::ValuableRewardReceived.Unsubscribe(token);
    EXPECT_EQ(received, std::vector<int>{0});
    EXPECT_EQ(Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 100);
    EXPECT_EQ(Saved()->dailyRewardsData.ValuableRewardsCountReceived(), 4);
    EXPECT_FALSE(Manager().HasNotClaimedValuableReward());
}

TEST(DailyLobbyHook, ThePopupComesOnTheFirstLobbyAndAgainOnlyOnANewDay) {
    DailyWorld world;
    ASSERT_TRUE(world.ReachLobby());
    auto* ui = DailyWorld::Ui();
    // Looks the pop-up up anew each time, since the screen can be gone once it has been hidden.
    auto popup = [ui] { return ui->GetScreen<UI::DailyRewardsPopup>(); };
    ASSERT_TRUE(world.RunUntil([&] { return popup() && popup()->IsShown(); }, 600)) << "first start: queued";
    popup()->Hide();
    ASSERT_TRUE(world.RunUntil([] { return DailyWorld::InLobby() && DailyWorld::Ui()->IsLobbyScreenActive(); }));

    // The lobby comes back on top, the same day: nothing new.
    auto cover = [&] {
        // Puts another screen over the lobby and takes it away again. The waits give both changes
        // time to finish, so the lobby really returns to the top.
        ui->ShowScreen<UI::RewardsScreen>();
        world.Seconds(0.5f);
        ui->HideScreen<UI::RewardsScreen>();
        world.Seconds(1.5f);
    };
    cover();
    EXPECT_EQ(popup(), nullptr);

    // A new day while in the lobby: the next time the lobby is on top, the pop-up comes.
    TimeManager::SetDaysOffset(1);
    world.Seconds(0.25f);
    // The day has to be counted before the lobby is covered, or its return would find nothing new.
    ASSERT_EQ(Data().CountDayInGame(), 2);
    cover();
    EXPECT_NE(popup(), nullptr);
}

} // namespace
