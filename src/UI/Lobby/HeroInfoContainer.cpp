/*
 * Fills four statistic rows for one hero or battler kind and buys upgrades through them. SetHero
 * stores the id and type that later steps read; a row click goes to Upgrade, which picks the
 * battler or hero helper by that type, then refreshes the buttons and raises HeroUpgrade. Data
 * change events from either side refill the rows.
 */
#include "UI/Lobby/HeroInfoContainer.h"

#include "EventBus.h"
#include "GeneralParameters.h"
#include "Heroes/BattlersHelper.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "UI/Lobby/StatElement.h"

namespace Vorad::UI {

using Heroes::BattlersHelper;
using Heroes::HeroesHelper;

PLATFORM_REGISTER_COMPONENT(HeroInfoContainer);

void HeroInfoContainer::Serialize(Platform::FieldReader& r) {
    r("healthStatElement", healthStatElement)("armorStatElement", armorStatElement);
    r("damageStatElement", damageStatElement)("attackSpeedStatElement", attackSpeedStatElement);
}

// Start, InitializeData and UpdateButtons reach the rows through this mapping, and a row may be
// null if its reference is empty.
StatElement* HeroInfoContainer::Row(ESpecType specType) const {
    switch (specType) {
    case ESpecType::Damage:
        return damageStatElement.Get();
    case ESpecType::MaxHealth:
        return healthStatElement.Get();
    case ESpecType::AttackSpeed:
        return attackSpeedStatElement.Get();
    case ESpecType::Armor:
        return armorStatElement.Get();
    }
    // Reached for a statistic that has no row here.
    return nullptr;
}

namespace {
// The statistics the loops below go through; one added to Row needs an entry here too, or its row
// is never filled or listened to.
constexpr ESpecType kSpecs[] = {ESpecType::MaxHealth, ESpecType::Armor, ESpecType::Damage, ESpecType::AttackSpeed};
}

void HeroInfoContainer::Start() {
    // Both events share one handler that ignores the id, so the rows are refilled whichever hero
    // or battler changed.
    EventBus::BattlerDataChanged.Subscribe(this, &HeroInfoContainer::OnDataChanged);
    EventBus::HeroDataChanged.Subscribe(this, &HeroInfoContainer::OnDataChanged);
    for (ESpecType spec : kSpecs)
        if (StatElement* row = Row(spec)) row->OnClicked.Subscribe(this, [this, spec] { Upgrade(spec); });
    subscribed = true;
}

void HeroInfoContainer::OnDestroy() {
    // If Start never ran there is nothing to undo.
    if (!subscribed) return;
    EventBus::BattlerDataChanged.Unsubscribe(this, &HeroInfoContainer::OnDataChanged);
    EventBus::HeroDataChanged.Unsubscribe(this, &HeroInfoContainer::OnDataChanged);
    // The rows go with this block; their listeners are bound to it and skipped once it is gone.
}

void HeroInfoContainer::SetHero(int id, EActorType type) {
    // The fields come first, because InitializeData passes them to the rows.
    heroID = id;
    actorType = type;
    InitializeData();
    UpdateButtons();
}

void HeroInfoContainer::InitializeData() {
    for (ESpecType spec : kSpecs)
        if (StatElement* row = Row(spec)) row->Initialization(heroID, spec, actorType);
}

void HeroInfoContainer::UpdateButtons() {
    for (ESpecType spec : kSpecs)
        if (StatElement* row = Row(spec)) row->UpdateButton();
}

int HeroInfoContainer::Owned() const {
    // Soft currency is shared by all battler kinds, while points are counted per hero.
    return actorType == EActorType::Battler ? Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft)
                                            : Heroes::HeroesHelper::GetCountImprovementPoints(heroID);
}

void HeroInfoContainer::Upgrade(ESpecType spec) {
    const bool battler = actorType == EActorType::Battler;
    // Payment is detected by comparing amounts around the call: 300 before and 250 after means the
    // upgrade was bought, 300 and 300 means it was refused.
    const int before = Owned();
    switch (spec) {
    case ESpecType::Damage:
        battler ? BattlersHelper::UpgradeDamage(heroID) : HeroesHelper::UpgradeDamage(heroID);
        break;
    case ESpecType::MaxHealth:
        battler ? BattlersHelper::UpgradeHealth(heroID) : HeroesHelper::UpgradeHealth(heroID);
        break;
    case ESpecType::AttackSpeed:
        battler ? BattlersHelper::UpgradeAttackSpeed(heroID) : HeroesHelper::UpgradeAttackSpeed(heroID);
        break;
    case ESpecType::Armor:
        battler ? BattlersHelper::UpgradeArmor(heroID) : HeroesHelper::UpgradeArmor(heroID);
        break;
    }
    // A refused upgrade (too little to pay) spends nothing and gets no purchase sound.
    if (Owned() < before)
        if (const GeneralParameters* general = GeneralParameters::Instance()) general->purchaseUpgradeSound.Play();
    // Every button is refreshed, not just the clicked one, since all four rows draw on the same
    // funds.
    UpdateButtons();
    // Comes after the spending, so a listener such as the champion pop-up reads the points that
    // are left.
    HeroUpgrade.Raise();
}

} // namespace Vorad::UI
