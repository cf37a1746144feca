/*
 * Checks when a meta feature unlocks and how its announcement shares the lobby queue with the
 * daily-rewards pop-up. A recorder listens for screens being shown and notes the two of interest
 * in order, while the tests take a simulated world to the lobby. Whether the feature was already
 * presented is kept in the player's progress, which is what stops a second announcement after a
 * restart.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DailyRewards/DailyWorld.h"
#include "EventBus.h"
#include "MetaSystems/MetaSystemsController.h"
#include "MetaSystems/MetaSystemsParameters.h"
#include "UI/DailyRewardsPopup.h"
#include "UI/Lobby/LobbyScreenQueueManager.h"
#include "UI/NewMetaSystemScreen.h"

using namespace Vorad;
using MetaSystems::EMetaSystemType;

namespace {

MetaSystems::MetaSystemsController& Controller() { return *MetaSystems::MetaSystemsController::Instance(); }

// Which of the two meta screens started showing, in order.
class MetaScreens {
public:
    MetaScreens() {
        // The handler captures this, so the destructor has to unsubscribe; otherwise the bus would
        // call into a dead recorder.
        token = EventBus::ScreenShow.Subscribe([this](UI::ScreenBase* screen) {
            if (dynamic_cast<UI::NewMetaSystemScreen*>(screen)) shown.emplace_back("feature");
            if (dynamic_cast<UI::DailyRewardsPopup*>(screen)) shown.emplace_back("daily");
        });
    }
    ~MetaScreens() { EventBus::ScreenShow.Unsubscribe(token); }
    std::vector<std::string> shown;

private:
    Platform::EventToken token;
};

// Replaces the shared parameters with a single feature, so the tests do not depend on the shipped
// unlock level.
void UseUnlockLevel(int level) {
    auto p = std::make_shared<MetaSystems::MetaSystemsParameters>();
    MetaSystems::MetaSystemInfo info;
    info.type = EMetaSystemType::DailyRewards;
    info.levelToUnlock = level;
    info.name = "meta_system_daily_rewards";
    p->metaSystems.push_back(info);
    MetaSystems::MetaSystemsParameters::SetInstance(p);
}

TEST(MetaSystems, AFeatureOpensOnceEnoughLevelsAreCompleted) {
    struct Case {
        int levelToUnlock, completed;
        bool available;
    };
    // The feature is open when completed + 1 reaches the unlock level, that is, when that level is
    // the next to play. For level 2, one completed level is enough; for level 5, three are not, as
    // 3 + 1 = 4.
    const Case cases[] = {{1, 0, true}, {0, 0, true}, {2, 0, false}, {2, 1, true}, {5, 3, false}};
    DailyWorld world;
    ASSERT_TRUE(world.Initialized());
    for (const Case& c : cases) {
        UseUnlockLevel(c.levelToUnlock);
        Global::PlayerProgress()->completedLevels = c.completed;
        EXPECT_EQ(Controller().IsMetaSystemAvailable(EMetaSystemType::DailyRewards), c.available)
            << "level " << c.levelToUnlock << ", " << c.completed << " completed";
    }
}

TEST(MetaSystems, ALockedFeatureIsNotAnnounced) {
    DailyWorld world;
    ASSERT_TRUE(world.Initialized());
    UseUnlockLevel(2);
    // Has to exist before the lobby is reached, or the first screens would go unrecorded.
    MetaScreens screens;
    ASSERT_TRUE(world.ReachLobby());
    world.Seconds(5);
    EXPECT_EQ(screens.shown, std::vector<std::string>{"daily"});
    // A locked feature must not be marked as presented, or it would go unannounced once it does
    // unlock.
    EXPECT_FALSE(Global::PlayerProgress()->MetaSystemsData().IsMetaSystemPresented(EMetaSystemType::DailyRewards));
}

TEST(MetaSystems, TheFeatureIsAnnouncedOnceBeforeTheDailyPopupAndNeverAgain) {
    DailyWorld world;
    ASSERT_TRUE(world.Initialized());
    MetaScreens screens;
    // The lobby twice on top before the queue gets a turn: queued once.
    EventBus::LobbyScreenActivated.Raise();
    EventBus::LobbyScreenActivated.Raise();
    int features = 0;
    // Adds 1 for each queued process with the announcement's priority, which is how it is told
    // apart from the others.
    for (const auto& process : UI::Lobby::LobbyScreenQueueManager::Instance()->Processes())
        features += process->Priority == MetaSystems::MetaSystemsController::PresentationPriority;
    EXPECT_EQ(features, 1);
    EXPECT_EQ(Controller().LaunchedProcesses(), std::vector<EMetaSystemType>{EMetaSystemType::DailyRewards});

    ASSERT_TRUE(world.ReachLobby());
    ASSERT_TRUE(world.RunUntil([&] { return screens.shown.size() == 2; }, 600));
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"feature", "daily"}));
    EXPECT_TRUE(Global::PlayerProgress()->MetaSystemsData().IsMetaSystemPresented(EMetaSystemType::DailyRewards));

    // A new process over the same record: only the still unclaimed daily reward comes.
    world.Restart(DailyWorld::Morning + 3600);
    // A fresh recorder starts empty, so it holds only what is shown after the restart.
    MetaScreens again;
    ASSERT_TRUE(world.ReachLobby());
    world.Seconds(5);
    EXPECT_EQ(again.shown, std::vector<std::string>{"daily"});
}

} // namespace
