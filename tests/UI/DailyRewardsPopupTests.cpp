/*
 * Boots the game headless, sets the player's reward counters by hand and checks what the daily
 * rewards pop-up, the lobby button's alert and the feature announcement then show. The fixture
 * waits for the lobby and for the pop-up queued by the first start, then destroys that pop-up. A
 * test writes the counters through SetCounts, opens a screen, lets frames run and compares both
 * the widgets' own state and the objects they switch on or off. Claims go through a simulated
 * finger or straight through the manager, and new days come from shifting TimeManager's day
 * offset. The counters live in shared player progress, so they have to be set before the screen
 * that is to be built from them is opened.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DailyRewards/DailyRewardsManager.h"
#include "DailyRewardsAlertIndicator.h"
#include "DailyRewardsParameters.h"
#include "EventBus.h"
#include "Global.h"
#include "MetaSystems/MetaSystemsController.h"
#include "MetaSystems/MetaSystemsParameters.h"
#include "Platform/GameObject.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestDriver.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Progress/PlayerProgress.h"
#include "Rewards/RewardContentUI.h"
#include "TestWorld.h"
#include "TimeManager.h"
#include "UI/ButtonUI.h"
#include "UI/DailyRewardsDayContainer.h"
#include "UI/DailyRewardsPopup.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/NewMetaSystemScreen.h"
#include "UI/RewardsScreen.h"
#include "UI/UIController.h"
#include "UI/ValuableReward.h"
#include "UI/ValuableRewardsBar.h"

using namespace Vorad;
using State = UI::DailyRewardsDayContainer::EState;

namespace {

// Returns a reference into the live progress, so a write through it changes what the game itself
// reads.
auto& Data() { return Global::PlayerProgress()->DailyRewardsData(); }
UI::UIController* Ui() { return UI::UIController::Instance(); }

// A lobby that is shown under a loading screen does not count yet; both conditions must hold in
// the same frame.
bool InLobby() {
    auto* lobby = Ui()->GetScreen<UI::LobbyScreen>();
    return lobby && lobby->IsShown() && !Ui()->GetScreen<UI::LoadingScreen>();
}

// Writes the raw fields without telling anyone. Widgets that already exist need some frames
// afterwards to catch up, while a pop-up opened later starts from the new numbers.
void SetCounts(int days, int dailyClaimed, int valuableClaimed) {
    Data().countDayInGame = days;
    Data().dailyRewardsCountReceived = dailyClaimed;
    Data().valuableRewardsCountReceived = valuableClaimed;
}

// The shipped game in its lobby with the queue's own screens out of the way, so
// that each test opens the pop-up itself.
class DailyPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
        // world that never reached the lobby.
        ASSERT_TRUE(world.RunUntil([] { return InLobby(); }));
        // The announcement and the pop-up the first start queues.
        ASSERT_TRUE(world.RunUntil(
            [] {
                auto* popup = Ui()->GetScreen<UI::DailyRewardsPopup>();
                return popup && popup->IsShown();
            },
            600));
        Ui()->DestroyScreen(Ui()->GetScreen<UI::DailyRewardsPopup>());
    }

    // The 30 frames let the opening finish; until then the reward widgets are still inactive. A
    // test that needs the state before that calls ShowScreen directly.
    UI::DailyRewardsPopup* Open() {
        auto* popup = Ui()->ShowScreen<UI::DailyRewardsPopup>();
        world.Frames(30);
        return popup;
    }

    // GoogleTest builds a new fixture for each test, so each one boots its own world.
    TestWorld world;
};

// The week on show is the one holding the next unclaimed day, unless nothing is owed. With 9 days
// played and 7 claimed, the second week is shown and its first two days (8 and 9) are ready. With
// 5 of 5 claimed, the current week stays up, with two days blocked.
TEST_F(DailyPopupTest, DaysShowClaimedReadyAndBlockedStates) {
    struct Case {
        int days, claimed;
        std::vector<State> states;
        bool claimShown;
    };
    // One-letter names keep each row of the table readable as a week.
    const State R = State::Received, A = State::ReadyToReceive, B = State::Blocked;
    const Case cases[] = {
        {3, 1, {R, A, A, B, B, B, B}, true},
        {9, 7, {A, A, B, B, B, B, B}, true}, // a new week
        {5, 5, {R, R, R, R, R, B, B}, false},
        {12, 2, {R, R, A, A, A, A, A}, true}, // owed days never spill into the next week
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days, " + std::to_string(c.claimed) + " claimed");
        // No valuable rewards are claimed in these cases, so they differ only in the daily
        // counters.
        SetCounts(c.days, c.claimed, 0);
        auto* popup = Open();
        // Fatal, because the loop below indexes seven containers.
        ASSERT_EQ(popup->DayContainers().size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            auto* day = popup->DayContainers()[i].Get();
            EXPECT_EQ(day->State(), c.states[i]) << "day " << i + 1;
            auto* root = day->transform();
            // Exactly one of the three child objects may be active for a day, so a state that is
            // right in the code but drawn wrongly still fails.
            EXPECT_EQ(root->Find("Received")->gameObject()->ActiveSelf(), c.states[i] == R);
            EXPECT_EQ(root->Find("Ready")->gameObject()->ActiveSelf(), c.states[i] == A);
            EXPECT_EQ(root->Find("Blocked")->gameObject()->ActiveSelf(), c.states[i] == B);
        }
        EXPECT_EQ(popup->ClaimButton()->gameObject()->ActiveSelf(), c.claimShown);
        // The claim button and the countdown share one condition: the timer shows exactly when
        // there is nothing to claim.
        EXPECT_EQ(popup->TimerGroup()->ActiveSelf(), !c.claimShown);
        // Closed before the next case writes its counters, so each pop-up is opened on its own
        // numbers.
        Ui()->DestroyScreen(popup);
    }
}

// Uses ShowScreen rather than Open, because the first check must see the widgets before any frame
// has run.
TEST_F(DailyPopupTest, EachDayIsTitledAndShowsItsRewardsOnceShown) {
    SetCounts(1, 0, 0);
    auto* popup = Ui()->ShowScreen<UI::DailyRewardsPopup>();
    const auto& week = DailyRewardsParameters::Instance()->DailyRewards();
    auto* first = popup->DayContainers()[0].Get();
    // The number of widgets comes from the configured rewards, not from a constant, so changing
    // the reward table does not break the test.
    ASSERT_EQ(first->RewardContentUIList().size(), week[0].Rewards().size());
    EXPECT_FALSE(first->RewardContentUIList()[0]->gameObject()->ActiveSelf()) << "hidden until the pop-up is in";
    world.Frames(30);
    for (size_t i = 0; i < 7; ++i) {
        auto* day = popup->DayContainers()[i].Get();
        EXPECT_EQ(day->transform()->Find("Title")->gameObject()->GetComponent<Platform::UI::Text>()->GetText(),
                  "Day " + std::to_string(i + 1));
        ASSERT_EQ(day->RewardContentUIList().size(), week[i].Rewards().size());
        for (const auto& widget : day->RewardContentUIList()) EXPECT_TRUE(widget->gameObject()->ActiveSelf());
    }
}

// One day played and none claimed leaves a single reward, so one tap must take the pop-up from the
// claim button to the timer.
TEST_F(DailyPopupTest, ClaimingSwapsTheButtonForTheCountdownToMidnight) {
    SetCounts(1, 0, 0);
    auto* popup = Open();
    // Read before the tap and compared with "greater than", so the test depends neither on the
    // starting balance nor on the size of the reward.
    const int coins = Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft);
    Platform::UI::UITestDriver finger;
    ASSERT_TRUE(finger.Tap(popup->ClaimButton()->gameObject())) << finger.LastError();
    world.Frames(5);
    EXPECT_GT(Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft), coins);
    EXPECT_EQ(Data().DailyRewardsCountReceived(), 1);
    EXPECT_EQ(popup->DayContainers()[0]->State(), State::Received);
    EXPECT_FALSE(popup->ClaimButton()->gameObject()->ActiveSelf());
    EXPECT_TRUE(popup->TimerGroup()->ActiveSelf());
    EXPECT_NE(Ui()->GetScreen<UI::RewardsScreen>(), nullptr);
    // The world's clock started at midnight a few seconds ago.
    const std::string countdown = popup->TimerText()->GetText();
    // rfind with position 0 can only match at the start, which makes this a prefix test; the
    // seconds are left open because booting takes a few.
    EXPECT_EQ(countdown.rfind("23:59:", 0), 0u) << countdown;
    EXPECT_EQ(countdown,
              TimeManager::GetStringFromRemainingTime(DailyRewards::DailyRewardsManager::Instance()->RemainingTime()));
}

// The pop-up is not reopened: it has to notice the change of day by itself. The offset raises the
// day count from 1 to 2 while the claimed count stays 1, so the container at index 1 becomes
// ready.
TEST_F(DailyPopupTest, AnOpenPopupOffersTheNewDayWhenItComes) {
    SetCounts(1, 1, 0);
    auto* popup = Open();
    ASSERT_FALSE(popup->ClaimButton()->gameObject()->ActiveSelf());
    TimeManager::SetDaysOffset(1);
    world.Frames(15);
    EXPECT_EQ(Data().CountDayInGame(), 2);
    EXPECT_TRUE(popup->ClaimButton()->gameObject()->ActiveSelf());
    EXPECT_EQ(popup->DayContainers()[1]->State(), State::ReadyToReceive);
}

TEST_F(DailyPopupTest, TheValuableBarFollowsTheDaysOfTheCurrentBar) {
    // Works on a copy, so the shared parameters object is not edited in place.
    auto p = std::make_shared<DailyRewardsParameters>(*DailyRewardsParameters::Instance());
    p->numberOfValuableRewardsPerProgressBar = 3;
    // Despite its name, this acts as the step between two markers: 3 rewards at 5 days each make a
    // bar of 15 days, with markers at 5, 10 and 15.
    p->numberOfDaysPerProgressBar = 5;
    DailyRewardsParameters::SetInstance(p);
    struct Marker {
        int day;
        bool opened, ready;
    };
    struct Case {
        int days, claimed;
        float value;
        std::vector<Marker> markers;
        bool claimable;
    };
    // The value is the days played since the current bar began, divided by 15: 12 / 15 = 0.8.
    // Three claimed rewards complete a bar, so 15 days with 3 claimed gives 0 / 15 and markers at
    // 20, 25 and 30. A marker is ready once its day is reached and its reward is unclaimed.
    const Case cases[] = {
        // 15 days to a bar, 5 covered by the claimed reward, 7 more played.
        {12, 1, 0.8f, {{5, true, false}, {10, false, true}, {15, false, false}}, true},
        // A full bar claimed: the next bar starts empty.
        {15, 3, 0.0f, {{20, false, false}, {25, false, false}, {30, false, false}}, false},
        {4, 0, 4.0f / 15, {{5, false, false}, {10, false, false}, {15, false, false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days, " + std::to_string(c.claimed) + " claimed");
        // Daily claims equal the days played, so no daily reward is waiting and only the valuable
        // ones vary.
        SetCounts(c.days, c.days, c.claimed);
        auto* popup = Open();
        auto* bar = popup->Bar();
        EXPECT_NEAR(bar->BarValue(), c.value, 1e-5f);
        EXPECT_NEAR(bar->transform()->Find("Bar/Fill")->gameObject()->GetComponent<Platform::UI::Image>()->FillAmount(),
                    c.value, 1e-5f);
        // The label counts days in total, not within the bar: the second case shows 15 above an
        // empty bar.
        EXPECT_EQ(bar->transform()->Find("Days/Count")->gameObject()->GetComponent<Platform::UI::Text>()->GetText(),
                  std::to_string(c.days));
        ASSERT_EQ(bar->ValuableRewardList().size(), c.markers.size());
        for (size_t i = 0; i < c.markers.size(); ++i) {
            auto* marker = bar->ValuableRewardList()[i].Get();
            EXPECT_EQ(marker->Day(), c.markers[i].day);
            EXPECT_EQ(marker->IsOpened(), c.markers[i].opened) << "day " << c.markers[i].day;
            EXPECT_EQ(marker->IsReadyForReceive(), c.markers[i].ready) << "day " << c.markers[i].day;
            auto* root = marker->transform();
            EXPECT_EQ(root->Find("Opened")->gameObject()->ActiveSelf(), c.markers[i].opened);
            EXPECT_EQ(root->Find("Closed")->gameObject()->ActiveSelf(), !c.markers[i].opened);
            EXPECT_EQ(root->Find("Glow")->gameObject()->ActiveSelf(), c.markers[i].ready);
        }
        // The button works only when some marker is ready, as day 10 is in the first case.
        EXPECT_EQ(bar->Button()->Interactable(), c.claimable);
        Ui()->DestroyScreen(popup);
    }
}

// Starts with the second reward due and checks that one tap opens its marker and leaves nothing
// else to claim.
TEST_F(DailyPopupTest, ClaimingAValuableRewardMovesTheBarOn) {
    SetCounts(12, 12, 1);
    auto* popup = Open();
    auto* bar = popup->Bar();
    const int gems = Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Hard);
    Platform::UI::UITestDriver finger;
    ASSERT_TRUE(finger.Tap(bar->Button()->gameObject())) << finger.LastError();
    world.Frames(5);
    EXPECT_EQ(Data().ValuableRewardsCountReceived(), 2);
    EXPECT_GT(Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Hard), gems);
    // The list is read again after the claim because the markers are rebuilt; a marker pointer
    // kept from before the tap could be stale.
    ASSERT_EQ(bar->ValuableRewardList().size(), 3u);
    EXPECT_TRUE(bar->ValuableRewardList()[1]->IsOpened());
    EXPECT_FALSE(bar->Button()->Interactable());
    EXPECT_TRUE(bar->ValuableRewardList()[1]->gameObject()->ActiveSelf()) << "rebuilt markers show while open";
}

// The button is created on its own from its template, after the counters are set, so the alert
// must be right from its first moment.
TEST_F(DailyPopupTest, TheAlertShowsWhileARewardWaits) {
    SetCounts(1, 0, 0);
    Platform::GameObject* button = Platform::Instantiate("Widgets/DailyRewardsButton", Ui()->transform());
    ASSERT_NE(button, nullptr);
    auto* alert = button->GetComponentInChildren<DailyRewardsAlertIndicator>();
    auto* group = button->transform()->Find("Alert")->gameObject()->GetComponent<Platform::UI::CanvasGroup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->IsShown());
    EXPECT_EQ(group->Alpha(), 1.0f);

    // No frame runs between the claim and the checks, so the alert has to react within the call.
    // The change of day further down is given 15 frames instead.
    DailyRewards::DailyRewardsManager::Instance()->ClaimDailyReward();
    EXPECT_FALSE(alert->IsShown());
    EXPECT_EQ(group->Alpha(), 0.0f);

    TimeManager::SetDaysOffset(1);
    world.Frames(15);
    EXPECT_TRUE(alert->IsShown()) << "the new day's reward";
    // The test created this button itself, so it also removes it.
    Platform::DestroyImmediate(button);
}

TEST_F(DailyPopupTest, TheLobbysButtonOpensThePopupAndCarriesTheAlert) {
    SetCounts(2, 1, 0);
    // The lobby's button existed before the counters changed, so its alert needs these frames to
    // pick up the one reward owed.
    world.Frames(15);
    auto* lobby = Ui()->GetScreen<UI::LobbyScreen>();
    Platform::Transform* button = lobby->DailyRewardsButton();
    ASSERT_NE(button, nullptr);
    auto* alert = button->gameObject()->GetComponentInChildren<DailyRewardsAlertIndicator>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->IsShown());
    Platform::UI::UITestDriver finger;
    ASSERT_TRUE(finger.Tap(button->gameObject())) << finger.LastError();
    ASSERT_TRUE(world.RunUntil([] {
        auto* popup = Ui()->GetScreen<UI::DailyRewardsPopup>();
        return popup && popup->IsShown();
    }));
}

TEST_F(DailyPopupTest, TheAnnouncementNamesTheFeatureThenFliesItsIconAndHides) {
    auto parameters = std::make_shared<UI::NewMetaSystemScreen::Parameters>();
    parameters->MetaSystem = Global::MetaSystemsParameters()->MetaSystems().at(0);
    auto* screen = Ui()->ShowScreen<UI::NewMetaSystemScreen>(parameters);
    // The screen destroys itself at the end. The raw pointer may be used only while this reference
    // still tests true.
    Platform::Ref<UI::NewMetaSystemScreen> ref(screen);
    world.Frames(2);
    EXPECT_EQ(screen->transform()->Find("Fading/Name")->gameObject()->GetComponent<Platform::UI::Text>()->GetText(),
              "Daily Rewards");
    EXPECT_EQ(screen->Icon()->Sprite(), "icon_gift");
    auto* icon = screen->Icon()->transform();
    const float seconds = screen->ShowDuration() + screen->ShowDurationSeconds();
    // With the 2 frames already run, this stops 8 frames short of the end of the showing time,
    // when the screen must not be hiding yet.
    world.Frames(static_cast<int>(seconds * 60) - 10);
    EXPECT_FALSE(screen->IsHiding()) << "held for its time";
    // Testing the reference first keeps the condition from calling into a destroyed screen. The 20
    // extra frames are slack on top of the flight itself.
    ASSERT_TRUE(world.RunUntil([&] { return !ref || ref->IsHiding(); },
                               static_cast<int>(UI::NewMetaSystemScreen::MovementDuration * 60) + 20));
    ASSERT_TRUE(ref) << "hiding when the move ends, not gone at once";
    EXPECT_TRUE(screen->IsHiding());
    // The icon ends its flight at half size.
    EXPECT_NEAR(icon->LocalScale().x, 0.5f, 1e-4f);
    world.Frames(30);
    EXPECT_FALSE(ref);
}

} // namespace
