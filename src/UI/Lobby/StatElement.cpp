/*
 * Fills one statistic row and works its upgrade button. Initialization records which statistic of
 * which id the row stands for, looks up the price and writes the texts; UpdateButton then compares
 * that stored price with what the player owns, so it has to come after Initialization. A press on
 * the button is only passed on through OnClicked; neither the payment nor the upgrade happens
 * here.
 */
#include "UI/Lobby/StatElement.h"

#include <cstdio>

#include "Global.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "SpecsHelper.h"
#include "UI/ButtonUI.h"
#include "UpgradeParameters.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(StatElement);

namespace {
// snprintf cuts the text to fit the buffer, so a huge value is shortened instead of running past
// its end.
std::string TwoDecimals(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

constexpr const char* kBonusOpen = " <color=#FFD700>(";
constexpr const char* kBonusClose = ")</color>";
} // namespace

void StatElement::Serialize(Platform::FieldReader& r) {
    r("valueText", valueText).Optional("button", button);
    r.Optional("isChangePriceText", isChangePriceText).Optional("costButtonTexts", costButtonTexts);
}

void StatElement::Start() {
    if (auto* b = button.Get()) {
        b->Clicked.Subscribe(this, &StatElement::OnButtonClicked);
        subscribed = true;
    }
}

void StatElement::OnDestroy() {
    if (subscribed && button) button->Clicked.Unsubscribe(this, &StatElement::OnButtonClicked);
}

std::string StatElement::FormatValue(ESpecType type, float value, float bonus) {
    switch (type) {
    case ESpecType::Damage:
    case ESpecType::MaxHealth: {
        std::string text = std::to_string(static_cast<int>(value));
        // The bonus is cut to a whole number before the test, so 0.6 adds nothing rather than
        // "(+0)". A value of 120.7 with a bonus of 15.9 reads 120 followed by a gold (+15).
        if (const int whole = static_cast<int>(bonus); whole != 0)
            text += std::string(kBonusOpen) + "+" + std::to_string(whole) + kBonusClose;
        return text;
    }
    case ESpecType::AttackSpeed: {
        // The bonus shortens the attack interval, so it carries its own sign.
        std::string text = TwoDecimals(value);
        if (bonus != 0.0f) text += kBonusOpen + TwoDecimals(bonus) + kBonusClose;
        return text;
    }
    case ESpecType::Armor: {
        std::string text = TwoDecimals(value);
        if (bonus != 0.0f) text += std::string(kBonusOpen) + "+" + TwoDecimals(bonus) + kBonusClose;
        return text;
    }
    }
    return {};
}

void StatElement::Initialization(int id, ESpecType spec, EActorType type) {
    heroID = id;
    specType = spec;
    actorType = type;
    const auto* upgrades = Global::UpgradeParameters();
    // Without upgrade parameters the price is 0, which a balance of zero or more covers in
    // UpdateButton.
    cost = !upgrades                          ? 0
           : actorType == EActorType::Battler ? upgrades->BattlerUpgradeCost()
                                              : upgrades->ChampionUpgradeCost();
    if (isChangePriceText)
        for (auto& ref : costButtonTexts)
            if (auto* t = ref.Get()) t->SetText(std::to_string(cost));
    if (auto* t = valueText.Get())
        t->SetText(FormatValue(specType, SpecsHelper::CalculateSpecs(heroID, specType, actorType),
                               SpecsHelper::GetAdditionalSpecs(heroID, specType, actorType)));
}

void StatElement::UpdateButton() {
    auto* b = button.Get();
    if (!b) return;
    // Battlers are priced against the Soft currency, champions against the improvement points
    // counted for this heroID.
    const int owned = actorType == EActorType::Battler
                          ? Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft)
                          : Heroes::HeroesHelper::GetCountImprovementPoints(heroID);
    // Owning exactly the price is enough: at a cost of 50, 50 enables the button and 49 disables
    // it.
    b->SetInteractable(owned >= cost);
}

} // namespace Vorad::UI
