/*
 * Divides the current screen size by the reference size in floating point: a height of 2400 pixels
 * gives 2400 / 1920 = 1.25.
 */
#include "Constants.h"

#include "Platform/Input.h"

namespace Vorad {

float Constants::ScreenHeightAspect() {
    return static_cast<float>(Platform::Input::ScreenSize().y) / static_cast<float>(ScreenReferenceHeight);
}

float Constants::ScreenWidthAspect() {
    return static_cast<float>(Platform::Input::ScreenSize().x) / static_cast<float>(ScreenReferenceWidth);
}

} // namespace Vorad
