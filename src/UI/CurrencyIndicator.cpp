/*
 * Keeps a text in step with the amount of one currency. Start subscribes to the event bus and
 * shows the current amount at once; a later event for the same currency reads the new amount and
 * runs a tween that writes the numbers in between through Show. Other currencies are ignored.
 */
#include "UI/CurrencyIndicator.h"

#include "EventBus.h"
#include "IntegerFormatter.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Progress/CurrencyTypeExtensions.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(CurrencyIndicator);

void CurrencyIndicator::Serialize(Platform::FieldReader& r) {
    r.Optional("currencyType", currencyType).Optional("icon", icon).Optional("currencyText", currencyText);
}

void CurrencyIndicator::Start() {
    EventBus::CurrencyAmountChanged.Subscribe(this, &CurrencyIndicator::OnCurrencyAmountChanged);
    subscribed = true;
    previousAmount = Progress::CurrencyTypeExtensions::GetAmount(currencyType);
    Show(previousAmount);
}

void CurrencyIndicator::OnDestroy() {
    // OnDestroy may come without Start having run, hence the flag.
    if (subscribed) EventBus::CurrencyAmountChanged.Unsubscribe(this, &CurrencyIndicator::OnCurrencyAmountChanged);
    subscribed = false;
}

void CurrencyIndicator::Show(int amount) {
    if (auto* text = currencyText.Get()) text->SetText(IntegerFormatter::FormatToShort(amount));
}

void CurrencyIndicator::OnCurrencyAmountChanged(Progress::ECurrencyType currency) {
    if (currency != currencyType) return;
    const int target = Progress::CurrencyTypeExtensions::GetAmount(currencyType);
    // The next count starts from this target, not from the number on display.
    const int from = previousAmount;
    previousAmount = target;
    // Two counts must not write the same text. If 100 to 150 is under way when the amount becomes
    // 170, the old count stops and the new one runs from 150 to 170.
    count.Kill();
    count = Platform::Tweens::Value(this, from, target, AnimationDuration, [this](int v) { Show(v); })
                .SetEase(Platform::Ease::Linear)
                .SetUpdate(true);
}

} // namespace Vorad::UI
