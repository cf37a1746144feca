/*
 * Checks the queue that runs processes over the lobby. Each entry has a callback, a priority and a
 * flag that says whether it completes as soon as it has started. The tests enqueue callbacks that
 * write their names into a list, step the real update loop and read the order from that list. An
 * entry starts only while the lobby is the active screen and no earlier one is still held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyQueue.h"
#include "TestWorld.h"
#include "UI/LoadingScreen.h"
#include "UI/Lobby/LobbyScreenQueueManager.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

using namespace Vorad;
using Vorad::UI::Lobby::LobbyScreenQueueManager;

namespace {

// The shipped start-up up to the lobby; the queue is ticked by the real update loop.
class LobbyQueue : public ::testing::Test {
protected:
    LobbyQueue() {
        // Past what the first start queues over the lobby.
        SettleLobbyQueue(world);
    }
    static UI::UIController* Ui() { return UI::UIController::Instance(); }
    static LobbyScreenQueueManager* Queue() { return LobbyScreenQueueManager::Instance(); }
    // The callback keeps its own copy of the name, as it runs frames later, when the caller's
    // string is gone.
    std::function<void()> Note(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
    TestWorld world;
    std::vector<std::string> ran;
};

TEST_F(LobbyQueue, HigherPriorityRunsFirstThenArrivalOrderOnePerFrame) {
    ASSERT_TRUE(Ui()->IsLobbyScreenActive());
    // Low and high priorities alternate, so plain arrival order would give a different list than
    // the expected one.
    Queue()->EnqueueProcess(Note("daily"), 0, true);
    Queue()->EnqueueProcess(Note("feature"), 500, true);
    Queue()->EnqueueProcess(Note("daily again"), 0, true);
    Queue()->EnqueueProcess(Note("feature again"), 500, true);

    world.Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"feature"});
    world.Frames(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"feature", "feature again", "daily", "daily again"}));
    EXPECT_TRUE(Queue()->Processes().empty());
    EXPECT_EQ(Queue()->CurrentProcess(), nullptr);
}

TEST_F(LobbyQueue, NothingRunsWhileAScreenCoversTheLobby) {
    // The first entry shows a screen over the lobby, as the pop-ups of the queue do.
    Queue()->EnqueueProcess(
        [this] {
            ran.push_back("cover");
            Ui()->ShowScreen<UI::LoadingScreen>();
        },
        500, true);
    Queue()->EnqueueProcess(Note("next"), 0, true);
    world.Frames(30);
    EXPECT_EQ(ran, std::vector<std::string>{"cover"});
    EXPECT_FALSE(Queue()->IsLobbyScreenActive());

    Ui()->HideLoadingScreen(nullptr);
    // Waits up to 120 frames, since hiding the loading screen may take some time.
    ASSERT_TRUE(world.RunUntil([&] { return ran.size() == 2; }, 120));
    EXPECT_EQ(ran.back(), "next");
}

TEST_F(LobbyQueue, AnEntryThatDoesNotCompleteOnStartBlocksUntilReleased) {
    // With false the entry stays the current process after its callback has run, until Release is
    // called on it.
    auto held = Queue()->EnqueueProcess(Note("held"), 0, false);
    auto dropped = Queue()->EnqueueProcess(Note("dropped"), 0, true);
    Queue()->EnqueueProcess(Note("after"), 0, true);
    world.Frames(5);
    EXPECT_EQ(ran, std::vector<std::string>{"held"});
    EXPECT_EQ(Queue()->CurrentProcess(), held.get());

    dropped->Release(); // a waiting entry leaves the queue without running
    world.Frames(5);
    EXPECT_EQ(ran, std::vector<std::string>{"held"}) << "still blocked";
    held->Release();
    world.Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"held", "after"}));
}

TEST_F(LobbyQueue, EntriesEnqueuedBeforeTheLobbyWaitForIt) {
    Ui()->ShowScreen<UI::LoadingScreen>();
    Queue()->EnqueueProcess(Note("waiting"), 0, true);
    world.Frames(40);
    EXPECT_TRUE(ran.empty());
    Ui()->HideLoadingScreen(nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return !ran.empty(); }, 120));
}

} // namespace
