/*
 * Registers the row layout component; its arranging comes from the base class.
 */
#include "Platform/UI/HorizontalLayoutGroup.h"

#include "Platform/TypeRegistry.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(HorizontalLayoutGroup);

} // namespace Platform::UI
