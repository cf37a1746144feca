/*
 * Shows, hides and switches screens by type on the shipped UI controller and checks instances,
 * callbacks and events. The loading screen serves as the test subject, because the fixture waits
 * until the start-up one has gone. The lobby stays underneath, which lets the tests follow when it
 * counts as active. Showing and hiding take time, so the tests run frames between a request and
 * its final state, and leave them out where something must happen at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EventBus.h"
#include "LobbyQueue.h"
#include "Platform/GameObject.h"
#include "Startup/EnterPoint.h"
#include "TestWorld.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

using namespace Vorad;

namespace {

// The shipped base scene up to the lobby, then screens shown and hidden by type.
class Screens : public ::testing::Test {
protected:
    Screens() {
        world.RunUntil([&] {
            auto* lobby = Ui()->GetScreen<UI::LobbyScreen>();
            return lobby && lobby->IsShown() && !Ui()->GetScreen<UI::LoadingScreen>();
        });
        // Run after the lobby is up, so that whatever the lobby queues does not mix with the
        // screens of the tests.
        SettleLobbyQueue(world);
    }
    static UI::UIController* Ui() { return UI::UIController::Instance(); }
    TestWorld world;
};

TEST_F(Screens, ShowingAnOpenScreenReturnsItAndCallsBackAtOnce) {
    auto* first = Ui()->ShowScreen<UI::LoadingScreen>();
    world.Frames(30);
    ASSERT_TRUE(first->IsShown());
    int called = 0;
    auto* again = Ui()->ShowScreen<UI::LoadingScreen>(nullptr, [&] { ++called; });
    EXPECT_EQ(again, first);
    EXPECT_EQ(called, 1) << "at once, without a second show";
    std::vector<UI::LoadingScreen*> all;
    // The true also collects inactive objects, so a hidden duplicate would be counted too.
    Ui()->gameObject()->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(Screens, ASecondInstanceGoesOnTopWhileTheFirstHides) {
    auto* first = Ui()->ShowScreen<UI::LoadingScreen>();
    world.Frames(30);
    Platform::Ref<UI::LoadingScreen> old(first);
    Ui()->HideScreen<UI::LoadingScreen>();
    // The first screen is still hiding here, so the controller must not hand it out again but
    // create a new one.
    ASSERT_TRUE(old->IsHiding());
    auto* second = Ui()->ShowScreen<UI::LoadingScreen>();
    EXPECT_NE(second, first);
    auto* container = Ui()->ScreensContainer();
    // The last child is drawn on top, so the new screen covers the one that is leaving.
    EXPECT_EQ(container->GetChild(container->ChildCount() - 1)->gameObject(), second->gameObject());
    world.Frames(40);
    EXPECT_FALSE(old) << "the old one finished hiding and went";
    EXPECT_TRUE(second->IsShown());
}

TEST_F(Screens, HidingAMissingOrInactiveScreenCallsBackAtOnce) {
    int called = 0;
    Ui()->HideScreen<UI::LoadingScreen>([&] { ++called; });
    EXPECT_EQ(called, 1);

    auto* screen = Ui()->ShowScreen<UI::LoadingScreen>();
    Platform::Ref<UI::LoadingScreen> ref(screen);
    Ui()->SetScreenEnabled(screen, false);
    Ui()->HideScreen<UI::LoadingScreen>([&] { ++called; });
    EXPECT_EQ(called, 2);
    // No frame has run since the call, so the object must already be gone, not merely queued for
    // removal.
    EXPECT_FALSE(ref) << "destroyed at once, without a hide";
}

TEST_F(Screens, AScreenOverTheLobbyDeactivatesItUntilItHasHidden) {
    ASSERT_TRUE(Ui()->IsLobbyScreenActive());
    int activated = 0, deactivated = 0;
    EventBus::LobbyScreenActivated.Subscribe([&] { ++activated; });
    EventBus::LobbyScreenDeactivated.Subscribe([&] { ++deactivated; });
    Ui()->ShowScreen<UI::LoadingScreen>();
    EXPECT_EQ(deactivated, 1);
    EXPECT_FALSE(Ui()->IsLobbyScreenActive());
    world.Frames(30);
    int hidden = 0;
    Ui()->HideScreen<UI::LoadingScreen>([&] { ++hidden; });
    // The lobby becomes active again only when the hide has finished, together with the hidden
    // callback.
    EXPECT_EQ(activated, 0) << "not while it is still hiding";
    world.Frames(40);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(Ui()->IsLobbyScreenActive());
}

TEST_F(Screens, SwitchingEveryScreenOffOverTheLobbyDeactivatesItOnce) {
    int deactivated = 0;
    EventBus::LobbyScreenDeactivated.Subscribe([&] { ++deactivated; });
    // Several screens may be switched off in this loop, yet the lobby's event must come once, not
    // once per screen.
    for (auto* s : Ui()->GetAllScreens()) Ui()->SetScreenEnabled(s, false);
    EXPECT_EQ(deactivated, 1);
    for (auto* s : Ui()->GetAllScreens()) Ui()->SetScreenEnabled(s, true);
    EXPECT_TRUE(Ui()->IsLobbyScreenActive());
}

TEST_F(Screens, ShownAndHiddenEventsComeOncePerScreen) {
    int shown = 0, hiddenEvents = 0;
    // The event is raised for screens of any type, so the cast counts the loading screen alone.
    EventBus::ScreenShown.Subscribe([&](UI::ScreenBase* s) { shown += dynamic_cast<UI::LoadingScreen*>(s) ? 1 : 0; });
    EventBus::ScreenHidden.Subscribe([&](UI::ScreenBase* s) { hiddenEvents += dynamic_cast<UI::LoadingScreen*>(s) ? 1 : 0; });
    Ui()->ShowScreen<UI::LoadingScreen>();
    world.Frames(30);
    Ui()->HideScreen<UI::LoadingScreen>();
    world.Frames(40);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hiddenEvents, 1);
    EXPECT_EQ(Ui()->GetScreen<UI::LoadingScreen>(), nullptr);
}

} // namespace
