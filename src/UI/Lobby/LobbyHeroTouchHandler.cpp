#include "UI/Lobby/LobbyHeroTouchHandler.h"

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/PointerEventData.h"
#include "UI/LobbyScreen.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(LobbyHeroTouchHandler);

void LobbyHeroTouchHandler::Serialize(Platform::FieldReader& r) { r.Optional("lobbyScreen", lobbyScreen); }

void LobbyHeroTouchHandler::OnPointerDown(Platform::UI::PointerEventData& eventData) {
    isDragging = true;
    lastPointerPosition = eventData.position;
}

void LobbyHeroTouchHandler::OnDrag(Platform::UI::PointerEventData& eventData) {
    if (!isDragging) return;
    const float deltaX = eventData.position.x - lastPointerPosition.x;
    lastPointerPosition = eventData.position;
    LobbyScreen::RotateStage(deltaX * rotationSpeed);
}

void LobbyHeroTouchHandler::OnPointerUp(Platform::UI::PointerEventData&) { isDragging = false; }

void LobbyHeroTouchHandler::OnPointerClick(Platform::UI::PointerEventData&) { LobbyScreen::PlayStageClick(); }

} // namespace Vorad::UI
