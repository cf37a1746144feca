/*
 * Plays the search for opponents from the lobby with a seeded world and checks who joins, when,
 * and which names are handed over at the end. RunSearch opens the screen, steps it frame by frame
 * and gathers what it saw into a Watched record, which most of the tests then examine. The record
 * is filled from two sides: the loop notes arrivals, while the TimerEnded callback captures the
 * screen's final state before it hides. Roster limits and names must be set before the search
 * opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FlowWorld.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Progress/PlayerProgress.h"
#include "UI/ConnectionPanel.h"

using namespace Vorad;
using UI::OpponentsScreen;

namespace {

std::string Ready(int line, const std::string& name) {
    return "Player " + std::to_string(line) + ": " + name + " <color=green>Ready</color>";
}
std::string Connecting(int line) { return "Player " + std::to_string(line) + ": Connection...."; }

// One search watched frame by frame, times in seconds after it opened.
struct Watched {
    // Counts the other players without the local one, so the on-screen total is one higher.
    int rivals = 0;
    std::vector<double> connectedAt;
    int timerEndedCalls = 0;
    // Stays at -1 if the countdown never ends, which fails the lower bound on the time.
    double endedAt = -1;
    std::vector<std::string> handedOver;
    // As the screen showed them when the countdown ran out.
    std::string counter;
    float fill = 0;
    std::vector<std::string> lines;
};

// Opens the search from the lobby and runs until it has hidden itself.
Watched RunSearch(FlowWorld& flow, int framesBeforeOpening) {
    Watched seen;
    flow.world.Frames(framesBeforeOpening);
    auto parameters = std::make_shared<OpponentsScreen::Parameters>();
    // Declared ahead of the callback, which captures it by reference and so sees the value
    // assigned after ShowScreen returns.
    Platform::Ref<OpponentsScreen> screen;
    const double opened = Platform::Time::UnscaledTime();
    // The texts have to be copied here, because the screen hides itself after the countdown and
    // its objects are gone by the time the loop ends.
    parameters->TimerEnded = [&](const std::vector<std::string>& names) {
        ++seen.timerEndedCalls;
        seen.endedAt = Platform::Time::UnscaledTime() - opened;
        seen.handedOver = names;
        if (!screen) return;
        seen.counter =
            screen->transform()->Find("PlayersCount")->gameObject()->GetComponent<Platform::UI::Text>()->GetText();
        seen.fill = screen->ProgressImage()->FillAmount();
        for (const auto& line : screen->Panel()->PlayerLines()) seen.lines.push_back(line->GetText());
    };
    screen = FlowWorld::Ui()->ShowScreen<OpponentsScreen>(parameters);
    if (!screen) return seen;
    seen.rivals = static_cast<int>(screen->PlayerNames().size());
    // Starts from the count at opening, so just those who join afterwards get a time.
    int players = screen->CurrentPlayers();
    // The limit of 720 frames is 12 seconds, past the 10-second countdown, so a search that never
    // closes ends the loop instead of hanging the test.
    for (int frame = 0; frame < 60 * 12 && screen; ++frame) {
        flow.world.Frames(1);
        // The screen may be destroyed during the frame just run, so the Ref is tested again before
        // it is used.
        if (!screen) break;
        // Several rivals can join within one frame. Each still gets its own entry, with the same
        // time.
        for (; players < screen->CurrentPlayers(); ++players)
            seen.connectedAt.push_back(Platform::Time::UnscaledTime() - opened);
    }
    return seen;
}

TEST(OpponentsSearch, CountsNamesAndTimingAcrossDraws) {
    // An event is noticed on the first frame after it falls due, so upper limits allow one frame,
    // plus a sliver for floating-point error.
    constexpr double Frame = 1.0 / 60.0 + 1e-6;
    // Seeds give different draws; the frames before opening put the start at
    // different points within a clock second.
    const struct {
        uint64_t seed;
        int framesBefore;
    } cases[] = {{1, 0}, {2, 13}, {3, 30}, {4, 47}, {5, 59}, {6, 5}};
    std::set<int> counts;
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        FlowWorld flow(c.seed);
        ASSERT_TRUE(flow.ReachLobby());
        // Four to six players in total, the local one included, means three to five rivals.
        FlowWorld::UseRoster(4, 6);
        Progress::PlayerProgress::Instance()->SetPlayerName("Wren");

        const Watched seen = RunSearch(flow, c.framesBefore);
        counts.insert(seen.rivals);
        EXPECT_GE(seen.rivals, 3);
        EXPECT_LE(seen.rivals, 5);

        EXPECT_EQ(seen.timerEndedCalls, 1);
        // The end may come up to a second early, depending on where in a clock second the search
        // was opened.
        EXPECT_GT(seen.endedAt, 9.0);
        EXPECT_LE(seen.endedAt, 10.0 + Frame);
        ASSERT_EQ(seen.connectedAt.size(), static_cast<size_t>(seen.rivals)) << "every rival connects in time";
        for (double at : seen.connectedAt) EXPECT_LE(at, 8.0 + Frame);

        ASSERT_EQ(seen.handedOver.size(), static_cast<size_t>(seen.rivals));
        EXPECT_EQ(std::set<std::string>(seen.handedOver.begin(), seen.handedOver.end()).size(), seen.handedOver.size())
            << "names are all different";
        const auto& pool = GameParameters::Instance()->memberNames;
        for (const auto& name : seen.handedOver)
            EXPECT_NE(std::find(pool.begin(), pool.end(), name), pool.end()) << name;

        // With four rivals the counter reads "5/6": the local player is added, and the second
        // number is the roster's maximum.
        EXPECT_EQ(seen.counter, std::to_string(seen.rivals + 1) + "/6");
        EXPECT_FLOAT_EQ(seen.fill, 1.0f);
        ASSERT_EQ(seen.lines.size(), 8u);
        EXPECT_EQ(seen.lines[0], Ready(1, "Wren"));
        // Names fill the lines in the order drawn, whichever rival came first.
        for (int i = 0; i < seen.rivals; ++i) EXPECT_EQ(seen.lines[i + 1], Ready(i + 2, seen.handedOver[i]));
        for (int line = seen.rivals + 2; line <= 8; ++line) EXPECT_EQ(seen.lines[line - 1], Connecting(line));
        EXPECT_EQ(FlowWorld::Ui()->GetScreen<OpponentsScreen>(), nullptr) << "the search hid itself";
    }
    EXPECT_GT(counts.size(), 1u) << "the number of rivals is drawn";
}

TEST(OpponentsSearch, PlayersPastTheLastLineLeaveTheLinesAsTheyAre) {
    FlowWorld flow;
    ASSERT_TRUE(flow.ReachLobby());
    FlowWorld::UseRoster(12, 12);
    const Watched seen = RunSearch(flow, 0);
    ASSERT_EQ(seen.rivals, 11);
    EXPECT_EQ(seen.handedOver.size(), 11u);
    EXPECT_EQ(seen.counter, "12/12");
    ASSERT_EQ(seen.lines.size(), 8u);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(seen.lines[i], Ready(i + 1, seen.handedOver[i - 1]));
}

TEST(OpponentsSearch, AShortNamePoolStillNamesEveryRival) {
    FlowWorld flow;
    ASSERT_TRUE(flow.ReachLobby());
    FlowWorld::UseRoster(5, 5, {"Ash", "Birch"});
    const Watched seen = RunSearch(flow, 0);
    ASSERT_EQ(seen.handedOver.size(), 4u);
    // The two pool names may be drawn in either order, so they are compared as a set. Rivals
    // beyond the pool are named by player number: index 2 is player 4, as the local player is
    // number 1.
    EXPECT_EQ(std::set<std::string>(seen.handedOver.begin(), seen.handedOver.begin() + 2),
              (std::set<std::string>{"Ash", "Birch"}));
    EXPECT_EQ(seen.handedOver[2], "Player 4");
    EXPECT_EQ(seen.handedOver[3], "Player 5");
}

TEST(OpponentsSearch, HidingEarlyStopsTheSearchWithoutHandingOver) {
    FlowWorld flow;
    ASSERT_TRUE(flow.ReachLobby());
    FlowWorld::UseRoster(8, 8);
    int ended = 0;
    auto parameters = std::make_shared<OpponentsScreen::Parameters>();
    parameters->TimerEnded = [&](const std::vector<std::string>&) { ++ended; };
    Platform::Ref<OpponentsScreen> screen(FlowWorld::Ui()->ShowScreen<OpponentsScreen>(parameters));
    ASSERT_TRUE(screen);
    flow.Seconds(1);
    const int connected = screen->CurrentPlayers();
    // Without a rival still to come, an unchanged count after hiding would prove nothing.
    ASSERT_LT(connected, 8) << "a rival is still to come when the search is left";
    screen->Hide();
    // Hiding takes some frames, and nobody may join during them. The loop ends when the Ref sees
    // the screen destroyed.
    while (screen) {
        EXPECT_EQ(screen->CurrentPlayers(), connected);
        flow.world.Frames(1);
    }
    // Runs past the moment the 10-second countdown would have ended, so a timer left running would
    // be caught.
    flow.Seconds(10);
    EXPECT_EQ(ended, 0);
}

} // namespace
