/*
 * Registers the column layout component, whose layout code is inherited.
 */
#include "Platform/UI/VerticalLayoutGroup.h"

#include "Platform/TypeRegistry.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(VerticalLayoutGroup);

} // namespace Platform::UI
