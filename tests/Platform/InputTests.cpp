/*
 * Checks how the input layer turns events fed from outside into state that is stable for a frame.
 * Pointer and text events wait until the next Frame() call publishes them, and that same call ends
 * the one-frame edges and text of the frame before. Each test therefore alternates feeding,
 * Frame() and expectations, and the order of those calls is what is being tested.
 */
#include <gmock/gmock.h>

#include "Platform/Input.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;

namespace {

using PlatformInput = PlatformWorld;

TEST_F(PlatformInput, EventsFedBetweenFramesBelongToTheNextFrameOnly) {
    Input::PointerDown(1, {10, 20});
    EXPECT_FALSE(Input::PrimaryPressedThisFrame());
    Frame();
    EXPECT_TRUE(Input::PrimaryPressedThisFrame());
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_TRUE(Input::Touches()[0].pressedThisFrame);
    EXPECT_TRUE(Input::Touches()[0].down);
    EXPECT_EQ(Input::Touches()[0].position, glm::vec2(10, 20));

    Input::PointerMove(1, {30, 40});
    Frame();
    EXPECT_FALSE(Input::PrimaryPressedThisFrame());
    EXPECT_FALSE(Input::Touches()[0].pressedThisFrame);
    EXPECT_EQ(Input::Touches()[0].position, glm::vec2(30, 40));

    // A released touch stays listed for one more frame with down false, so that code polling
    // Touches() can see the release; the frame after that drops it.
    Input::PointerUp(1, {30, 40});
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_TRUE(Input::Touches()[0].releasedThisFrame);
    EXPECT_FALSE(Input::Touches()[0].down);
    Frame();
    EXPECT_TRUE(Input::Touches().empty());
}

// Both events fall between two frames, so one touch entry has to carry both edges. Keeping only
// the final up state would lose the tap.
TEST_F(PlatformInput, ATapWithinOneFrameIsSeenAsPressAndRelease) {
    Input::PointerDown(3, {5, 5});
    Input::PointerUp(3, {5, 5});
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_TRUE(Input::Touches()[0].pressedThisFrame);
    EXPECT_TRUE(Input::Touches()[0].releasedThisFrame);
    EXPECT_TRUE(Input::PrimaryPressedThisFrame());
    Frame();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(PlatformInput, OnlyTheFirstFingerDownIsThePrimaryPointer) {
    Input::PointerDown(1, {0, 0});
    Frame();
    // Finger 1 had its press edge in the frame before, so a true result now could only come from
    // finger 2.
    Input::PointerDown(2, {50, 50});
    Frame();
    EXPECT_FALSE(Input::PrimaryPressedThisFrame());
    EXPECT_EQ(Input::Touches().size(), 2u);
}

TEST_F(PlatformInput, KeysHaveAHeldStateAndAOneFramePressEdge) {
    Input::KeyDown(Key::Space);
    Frame();
    EXPECT_TRUE(Input::IsKeyPressedThisFrame(Key::Space));
    EXPECT_TRUE(Input::IsKeyHeld(Key::Space));
    Input::KeyDown(Key::Space); // key repeat is no new press
    Frame();
    EXPECT_FALSE(Input::IsKeyPressedThisFrame(Key::Space));
    EXPECT_TRUE(Input::IsKeyHeld(Key::Space));
    Input::KeyUp(Key::Space);
    // No Frame() lies between KeyUp and this check: a release ends the held state at once.
    EXPECT_FALSE(Input::IsKeyHeld(Key::Space));
    EXPECT_FALSE(Input::IsKeyPressedThisFrame(Key::Count));
    Input::KeyDown(Key::Count); // out of range is ignored
}

TEST_F(PlatformInput, TextArrivesWithTheNextFrame) {
    Input::TextInput("he");
    Input::TextInput("llo");
    EXPECT_EQ(Input::TextThisFrame(), "");
    Frame();
    EXPECT_EQ(Input::TextThisFrame(), "hello");
    Frame();
    EXPECT_EQ(Input::TextThisFrame(), "");
}

TEST(PlatformInputReset, ANewEngineStartsWithNoInputButKeepsTheScreenSize) {
    Input::SetScreenSize(540, 960);
    Input::KeyDown(Key::W);
    Input::PointerDown(1, {1, 1});
    Engine engine(TestEngineOptions());
    EXPECT_FALSE(Input::IsKeyHeld(Key::W));
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(540, 960));
    // Each axis is raised to at least 1 on its own, so 0 and -5 both become 1.
    Input::SetScreenSize(0, -5);
    EXPECT_EQ(Input::ScreenSize(), glm::ivec2(1, 1));
}

} // namespace
