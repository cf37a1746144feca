/*
 * Turns the device safe area into anchor fractions of the screen at start; without a rectangle on
 * the same object it only logs a warning.
 */
#include "SafeAreaUI.h"

#include "Platform/Input.h"
#include "Platform/Log.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(SafeAreaUI);

void SafeAreaUI::Start() {
    auto* rect = GetComponent<Platform::UI::UIRect>();
    if (!rect) {
        Platform::Log::Warning("SafeAreaUI on '", gameObject()->Name(), "' has no UIRect to fit");
        return;
    }
    const glm::vec2 screen(Platform::Input::ScreenSize());
    // No screen yet: fractions of nothing would collapse the rectangle.
    if (!(screen.x > 0) || !(screen.y > 0)) return;
    const Platform::UI::Rect safe = Platform::UI::Canvas::SafeArea();
    // Dividing by the screen size gives fractions: an area from x 100, 1800 wide, on a 2000 screen
    // gets anchors 0.05 and 0.95.
    rect->SetAnchors(safe.min / screen, (safe.min + safe.size) / screen);
}

} // namespace Vorad
