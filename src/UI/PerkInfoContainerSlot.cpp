/*
 * Loads the slot's two references, its perk tile and its image, and hands them out as plain
 * pointers that callers check for null before use.
 */
#include "UI/PerkInfoContainerSlot.h"

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "UI/PerkButton.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(PerkInfoContainerSlot);

void PerkInfoContainerSlot::Serialize(Platform::FieldReader& r) { r("perkButton", perkButton)("image", image); }

::Vorad::UI::PerkButton* PerkInfoContainerSlot::PerkButton() const { return perkButton.Get(); }
Platform::UI::Image* PerkInfoContainerSlot::Image() const { return image.Get(); }

} // namespace Vorad::UI
