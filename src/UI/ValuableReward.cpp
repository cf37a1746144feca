/*
 * Shows one reward marker by switching its state objects and writing its day number.
 */
#include "UI/ValuableReward.h"

#include <string>

#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ValuableReward);

void ValuableReward::Serialize(Platform::FieldReader& r) {
    r("openedState", openedState)("closedState", closedState)("glowState", glowState)("dayText", dayText);
}

// Opened and closed are exact opposites, while the glow is set on its own from ready. References
// left empty in the template are skipped, yet the stored values are still set.
void ValuableReward::Init(int dayValue, bool opened, bool ready) {
    day = dayValue;
    isOpened = opened;
    isReadyForReceive = ready;
    if (auto* text = dayText.Get()) text->SetText(std::to_string(day));
    if (auto* group = openedState.Get()) group->SetActive(opened);
    if (auto* group = closedState.Get()) group->SetActive(!opened);
    if (auto* group = glowState.Get()) group->SetActive(ready);
}

} // namespace Vorad::UI
