/*
 * Tells the canvas that its structure changed whenever a mask is enabled or disabled.
 */
#include "Platform/UI/RectMask.h"

#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(RectMask);

void RectMask::OnEnable() { Canvas::MarkStructureDirty(); }
void RectMask::OnDisable() { Canvas::MarkStructureDirty(); }

} // namespace Platform::UI
