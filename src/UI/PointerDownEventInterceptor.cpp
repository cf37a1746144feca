/*
 * Turns each pointer-down call into an OnDown event, leaving out the pointer data.
 */
#include "UI/PointerDownEventInterceptor.h"

#include "Platform/TypeRegistry.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(PointerDownEventInterceptor);

void PointerDownEventInterceptor::OnPointerDown(Platform::UI::PointerEventData&) { OnDown.Raise(); }

} // namespace Vorad::UI
