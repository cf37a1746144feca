/*
 * Declares a counter for one currency, whose icon and type are readable from outside so that an
 * animation can find it and aim at it.
 */
#pragma once

#include "Platform/Component.h"
#include "Platform/Tween/TweenHandle.h"
#include "Progress/ECurrencyType.h"

namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI

namespace Vorad::UI {

// Shows the amount of one currency and counts to a new amount when it changes.
class CurrencyIndicator : public Platform::Component {
public:
    static constexpr float AnimationDuration = 0.25f;

    Progress::ECurrencyType Currency() const { return currencyType; }
    Platform::UI::Image* Icon() const { return icon.Get(); }
    int PreviousAmount() const { return previousAmount; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;
    // A derived class can override this to change the reaction; the subscription made in Start
    // then reaches the override.
    virtual void OnCurrencyAmountChanged(Progress::ECurrencyType currency);

private:
    void Show(int amount);

    Progress::ECurrencyType currencyType = Progress::ECurrencyType::Soft;
    Platform::Ref<Platform::UI::Image> icon;
    Platform::Ref<Platform::UI::Text> currencyText;
    // The target of the latest count, which the text may not have reached yet.
    int previousAmount = 0;
    bool subscribed = false;
    // Kept so that the next change can stop a count still running.
    Platform::TweenHandle count;
};

} // namespace Vorad::UI
