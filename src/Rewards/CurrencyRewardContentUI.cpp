/*
 * Puts a reward's amount, shortened by IntegerFormatter, into the text named by the template. The
 * reward's type and currency are not looked at.
 */
#include "Rewards/CurrencyRewardContentUI.h"

#include "IntegerFormatter.h"
#include "Platform/FieldReader.h"
#include "Platform/Log.h"
#include "Platform/TypeRegistry.h"
#include "Rewards/Reward.h"

namespace Vorad::Rewards {

PLATFORM_REGISTER_COMPONENT(CurrencyRewardContentUI);

void CurrencyRewardContentUI::Serialize(Platform::FieldReader& r) { r("valueText", valueText); }

void CurrencyRewardContentUI::SetReward(const Reward& reward) {
    Platform::UI::Text* text = valueText.Get();
    // Without a text the widget stays as it is and only a warning is logged.
    if (!text) {
        Platform::Log::Warning("CurrencyRewardContentUI on '", gameObject()->Name(), "' has no value text");
        return;
    }
    text->SetText(IntegerFormatter::FormatToShort(reward.Amount));
}

} // namespace Vorad::Rewards
