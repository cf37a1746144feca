/*
 * Checks that the aspects are the screen size divided by a fixed portrait reference size.
 */
#include <gtest/gtest.h>

#include "Constants.h"
#include "Platform/Input.h"

using namespace Vorad;

TEST(Constants, AspectsCompareTheScreenWithThePortraitReference) {
    // With a reference of 1080 by 1920, these are 540 / 1080 and 2400 / 1920.
    Platform::Input::SetScreenSize(540, 2400);
    EXPECT_FLOAT_EQ(Constants::ScreenWidthAspect(), 0.5f); // float division, not integer
    EXPECT_FLOAT_EQ(Constants::ScreenHeightAspect(), 1.25f);
    Platform::Input::SetScreenSize(Constants::ScreenReferenceWidth, Constants::ScreenReferenceHeight);
    EXPECT_FLOAT_EQ(Constants::ScreenWidthAspect(), 1.0f);
    EXPECT_FLOAT_EQ(Constants::ScreenHeightAspect(), 1.0f);
}
