/*
 * Shows a hero's name, upgrade rows and remaining improvement points in a pop-up. The points text
 * is filled on Show and again each time the rows raise HeroUpgrade; that link lasts from Show to
 * Hide.
 */
#include "UI/Lobby/ChampionUpgradePopup.h"

#include "Heroes/HeroConfig.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"
#include "UI/Lobby/HeroInfoContainer.h"

namespace Vorad::UI {

using Heroes::HeroesHelper;

PLATFORM_REGISTER_COMPONENT(ChampionUpgradePopup);

void ChampionUpgradePopup::Serialize(Platform::FieldReader& r) {
    PopupBase::Serialize(r);
    r("nameText", nameText)("pointsText", pointsText)("heroInfoContainer", heroInfoContainer);
    r.Optional("pointsTextFormat", pointsTextFormat);
}

void ChampionUpgradePopup::Show(std::shared_ptr<ScreenParameters> value) {
    PopupBase::Show(value);
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    // Opened without its own kind of parameters, the pop-up shows the currently selected hero.
    heroID = parameters ? parameters->HeroID : HeroesHelper::GetSelectedID();
    if (auto* t = nameText.Get()) {
        const auto* hero = HeroesHelper::GetHero(heroID);
        t->SetText(hero ? hero->HeroName() : std::string());
    }
    UpdatePointsText();
    if (auto* info = heroInfoContainer.Get()) {
        info->SetHero(heroID, EActorType::Champion);
        // Repeated shows switch the hero but keep the one subscription.
        if (!subscribed) info->HeroUpgrade.Subscribe(this, &ChampionUpgradePopup::UpdatePointsText);
        subscribed = true;
    }
}

void ChampionUpgradePopup::Hide() {
    PopupBase::Hide();
    if (subscribed && heroInfoContainer)
        heroInfoContainer->HeroUpgrade.Unsubscribe(this, &ChampionUpgradePopup::UpdatePointsText);
    subscribed = false;
}

void ChampionUpgradePopup::UpdatePointsText() {
    auto* t = pointsText.Get();
    if (!t) return;
    // Works on a copy, so the placeholder is still in the format for the next update.
    std::string text = pointsTextFormat;
    // Replaces the first {0} only: with 3 points, "Left {0}" becomes "Left 3". A format without it
    // is shown as it is.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(HeroesHelper::GetCountImprovementPoints(heroID)));
    t->SetText(text);
}

} // namespace Vorad::UI
