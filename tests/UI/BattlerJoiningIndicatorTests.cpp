/*
 * Checks how a joining ring fills over time. The fixture builds the widget from its template,
 * counts its completion events and reads the join time from the general parameters, so the tests
 * scale with that setting. Each test starts the ring, advances simulated seconds and then compares
 * the fill, the filling flag and the event count.
 */
#include <gtest/gtest.h>

#include "GeneralParameters.h"
#include "Global.h"
#include "Platform/Time.h"
#include "UI/BattlerJoiningIndicator.h"
#include "UI/OverlayTestSupport.h"

using namespace Platform;
using Vorad::UI::BattlerJoiningIndicator;

namespace {

class JoiningIndicatorTest : public ::testing::Test {
protected:
    JoiningIndicatorTest() {
        ring = overlays.Build("Widgets/JoiningIndicatorPlayer")->GetComponent<BattlerJoiningIndicator>();
        ring->OnFillComplete.Subscribe([this] { ++completions; });
        joinTime = Vorad::Global::GeneralParameters()->joinTime;
    }
    OverlayWorld overlays;
    BattlerJoiningIndicator* ring = nullptr;
    int completions = 0;
    float joinTime = 0;
};

TEST_F(JoiningIndicatorTest, FillsLinearlyOverTheJoinTimeThenRaisesOnce) {
    ASSERT_GT(joinTime, 0.1f);
    ring->StartJoining();
    EXPECT_EQ(ring->Fill(), 0.0f);
    overlays.Seconds(joinTime * 0.5f);
    EXPECT_NEAR(ring->Fill(), 0.5f, 0.03f);
    EXPECT_EQ(completions, 0);
    // The extra 0.05 s steps past the end, so that rounding to frames cannot leave the fill just
    // under the 1 it is compared with.
    overlays.Seconds(joinTime * 0.5f + 0.05f);
    EXPECT_EQ(ring->Fill(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ring->IsFilling());
    overlays.Seconds(joinTime);
    EXPECT_EQ(completions, 1);
}

TEST_F(JoiningIndicatorTest, ARestartTakesTheWholeJoinTimeAgain) {
    ring->StartJoining();
    overlays.Seconds(joinTime * 0.7f);
    ring->StartJoining();
    EXPECT_EQ(ring->Fill(), 0.0f);
    // By now 0.7 + 0.9 of the join time has passed since the first start, so a restart that kept
    // the old progress would have completed.
    overlays.Seconds(joinTime * 0.9f);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(ring->Fill(), 0.9f, 0.03f);
    overlays.Seconds(joinTime * 0.1f + 0.05f);
    EXPECT_EQ(completions, 1);
}

TEST_F(JoiningIndicatorTest, StoppingKeepsTheFillAndRaisesNothing) {
    ring->StartJoining();
    overlays.Seconds(joinTime * 0.4f);
    ring->StopFilling();
    const float stopped = ring->Fill();
    EXPECT_GT(stopped, 0.3f);
    overlays.Seconds(joinTime * 2.0f);
    EXPECT_EQ(ring->Fill(), stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(ring->IsFilling());
    // Stopping again while nothing fills must do no harm.
    ring->StopFilling();
}

TEST_F(JoiningIndicatorTest, RunsOnGameTimeSoAPauseHoldsIt) {
    ring->StartJoining();
    overlays.Seconds(joinTime * 0.25f);
    const float before = ring->Fill();
    Time::SetTimeScale(0.0f);
    overlays.Seconds(joinTime * 2.0f);
    EXPECT_EQ(ring->Fill(), before);
    EXPECT_EQ(completions, 0);
    Time::SetTimeScale(1.0f);
    overlays.Seconds(joinTime);
    EXPECT_EQ(completions, 1);
}

} // namespace
