/*
 * Turns pointer events into movement of the lobby's model. A press stores the pointer position,
 * each drag event turns the stage by the distance since the last one, and a release ends the drag.
 */
#include "UI/Lobby/LobbyHeroTouchHandler.h"

#include "LobbyController.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/PointerEventData.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(LobbyHeroTouchHandler);

void LobbyHeroTouchHandler::OnPointerDown(Platform::UI::PointerEventData& eventData) {
    isDragging = true;
    lastPointerPosition = eventData.position;
}

void LobbyHeroTouchHandler::OnDrag(Platform::UI::PointerEventData& eventData) {
    if (!isDragging) return;
    // Moving from x 100 to 130 gives 30, which at 0.5 turns the stage by 15 degrees.
    const float deltaX = eventData.position.x - lastPointerPosition.x;
    // Without this step the next event would count the same distance again.
    lastPointerPosition = eventData.position;
    if (auto* stage = LobbyController::Instance()) stage->RotatePivot(deltaX * rotationSpeed);
}

void LobbyHeroTouchHandler::OnPointerUp(Platform::UI::PointerEventData&) { isDragging = false; }

void LobbyHeroTouchHandler::OnPointerClick(Platform::UI::PointerEventData&) {
    if (auto* stage = LobbyController::Instance()) stage->PlayClickAnimation();
}

} // namespace Vorad::UI
