/*
 * Answers questions about heroes by joining the saved record, the hero and champion catalogues and
 * the level table. A level is not stored in the hero's record but worked out from total experience
 * at every request. AddExperience compares the level before and after to decide on a grant of
 * points, and the four upgrade methods spend those points through one shared routine. A missing
 * catalogue or table is answered with null or 0, but the progress record is used without a test
 * and must exist first.
 */
#include "Heroes/HeroesHelper.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "Actors/ChampionBank.h"
#include "Actors/ChampionID.h"
#include "ChampionUpgradeData.h"
#include "EventBus.h"
#include "Global.h"
#include "Heroes/HeroBank.h"
#include "Heroes/HeroData.h"
#include "Heroes/HeroesData.h"
#include "HeroesParameters.h"
#include "Progress/PlayerProgress.h"
#include "UpgradeParameters.h"

namespace Vorad::Heroes {

namespace {

Progress::PlayerProgress& Record() { return *Global::PlayerProgress(); }
HeroesData& Collection() { return Record().HeroesData(); }

// A missing table reads as no levels at all.
const std::vector<HeroLevelInfo>& Levels() {
    // Static because a reference is returned: a plain local vector would be gone before the caller
    // could read it.
    static const std::vector<HeroLevelInfo> none;
    const HeroesParameters* p = Global::HeroesParameters();
    return p ? p->HeroLevelsInfo() : none;
}

int RowCount() { return static_cast<int>(Levels().size()); }

// Row of a level, nullptr outside the table.
const HeroLevelInfo* Row(int index) {
    const auto& rows = Levels();
    return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(index)] : nullptr;
}

using Increase = void (UpgradeMultipliers::*)(float);

// The multiplier to raise and the step to raise it by arrive as member pointers, so the four
// upgrades share one set of checks and one payment and differ only in these two arguments.
void UpgradeChampion(int heroID, Increase increase, float UpgradeParameters::*step) {
    if (!HeroesHelper::IsHavePointsForUpgrade(heroID)) return;
    HeroData* hero = Collection().GetHeroData(heroID);
    if (!hero) return;
    // Needs no null test, because IsHavePointsForUpgrade has already returned false when there are
    // no parameters.
    const UpgradeParameters* p = Global::UpgradeParameters();
    if (!hero->SpendImprovementPoints(p->ChampionUpgradeCost())) return;
    (hero->ChampionUpgradesData.*increase)(p->*step);
    EventBus::HeroDataChanged.Raise(heroID);
}

} // namespace

int HeroesHelper::GetSelectedID() { return Record().SelectedHeroID(); }
void HeroesHelper::Select(int id) { Record().SelectHero(id); }
int HeroesHelper::GetSelectedMaterialID() { return Record().SelectedMaterialID(); }
void HeroesHelper::SelectMaterial(int id) { Record().SelectMaterial(id); }

bool HeroesHelper::IsUnlocked(int id) { return Collection().IsUnlocked(id); }

void HeroesHelper::Unlock(int id) {
    if (!IsUnlocked(id)) Collection().Unlock(id);
}

HeroData* HeroesHelper::GetHeroData(int id) { return Collection().GetHeroData(id); }

HeroConfig* HeroesHelper::GetHero(int heroID) {
    const HeroBank* bank = Global::HeroBank();
    return bank ? bank->GetItem(heroID) : nullptr;
}

HeroConfig* HeroesHelper::GetHero(const Actors::ChampionID& playerActorID) {
    const HeroBank* bank = Global::HeroBank();
    if (!bank) return nullptr;
    for (auto& hero : bank->Items())
        if (hero && hero->PlayerActorID().ID() == playerActorID.ID()) return hero.get();
    return nullptr;
}

Actors::ChampionConfig* HeroesHelper::GetPlayerConfig(int id) {
    const Actors::ChampionBank* bank = Global::PlayerActorBank();
    return bank ? bank->GetItem(id) : nullptr;
}

float HeroesHelper::GetDamage(int id) {
    const Actors::ChampionConfig* c = GetPlayerConfig(id);
    return c ? c->Damage() : 0;
}

float HeroesHelper::GetHealth(int id) {
    const Actors::ChampionConfig* c = GetPlayerConfig(id);
    return c ? c->Health() : 0;
}

int HeroesHelper::GetPlayerActorID(int id) {
    const HeroConfig* hero = GetHero(id);
    return hero ? hero->PlayerActorID().ID() : 0;
}

int HeroesHelper::GetSelectedPlayerActorID() { return GetPlayerActorID(GetSelectedID()); }

int HeroesHelper::GetCurrentExperience(int id) { return Collection().GetExperience(id); }

int HeroesHelper::GetMaxLevel(int) { return RowCount(); }

// The first threshold above the hero's experience ends the walk, and its row index is the level.
// With rows at 0, 100 and 250, experience 99 gives level 1, 100 gives level 2, and 250 or more
// runs off the end to level 3.
int HeroesHelper::GetCurrentLevel(int heroID) {
    const int rows = RowCount();
    // An empty table gives level 0 and a single row gives level 1, whatever the experience.
    if (rows < 2) return rows;
    const int experience = GetCurrentExperience(heroID);
    // Row 0 is level 1 and never compared: level L means row L-1 <= E < row L.
    for (int i = 1; i < rows; ++i)
        if (Row(i)->RequiredExperience() > experience) return i;
    return rows;
}

// Also true for an empty table, where 0 is compared with 0. The methods below that dereference a
// row depend on this: once it is false, there are at least two rows and a next level exists.
bool HeroesHelper::IsMaxLevel(int id) { return GetCurrentLevel(id) >= GetMaxLevel(id); }

int HeroesHelper::GetExprerienceForLevel(int level) {
    // Levels past the end are pulled back to the last row: with three rows, level 9 reads row 2.
    // Level 0 or an empty table asks for row -1, which gives null and so 0.
    const HeroLevelInfo* row = Row(std::min(level, RowCount()) - 1);
    return row ? row->RequiredExperience() : 0;
}

int HeroesHelper::GetExperienceOnCurrentLevel(int id) {
    return GetCurrentExperience(id) - GetExprerienceForLevel(GetCurrentLevel(id));
}

int HeroesHelper::GetMaxExperienceOnCurrentLevel(int heroID) {
    const int level = GetCurrentLevel(heroID);
    // Rows count from 0 and levels from 1, so a level's own number is the index of the row after
    // it. At the last level that row does not exist.
    const HeroLevelInfo* next = Row(level);
    const HeroLevelInfo* current = Row(level - 1);
    return next && current ? next->RequiredExperience() - current->RequiredExperience() : 0;
}

float HeroesHelper::GetNormalizeCurrentExperience(int heroID) {
    if (IsMaxLevel(heroID)) return 1.0f;
    const int width = GetMaxExperienceOnCurrentLevel(heroID);
    // A table put in place by code may hold equal rows; such a level counts as full.
    if (width <= 0) return 1.0f;
    // With rows at 0, 100 and 250, experience 130 is 30 into a width of 150, which gives 0.2.
    return static_cast<float>(GetExperienceOnCurrentLevel(heroID)) / static_cast<float>(width);
}

int HeroesHelper::GetExperienceToNextLevel(int heroID) {
    if (IsMaxLevel(heroID)) return 0;
    return Row(GetCurrentLevel(heroID))->RequiredExperience() - GetCurrentExperience(heroID);
}

int HeroesHelper::CalculateExperience(int heroID, int experience) {
    if (IsMaxLevel(heroID)) return 0;
    // Held in 64 bits so that adding a large offer cannot overflow. With the last threshold at 250
    // and the hero at 230, an offer of 15 comes back whole and an offer of 50 comes back as 20.
    const int64_t threshold = Row(RowCount() - 1)->RequiredExperience();
    const int64_t current = GetCurrentExperience(heroID);
    if (current + experience < threshold) return experience;
    return static_cast<int>(threshold - current);
}

void HeroesHelper::AddExperience(int heroID, int experience) {
    // Zero and negative amounts are dropped, so experience is not lowered here; SetLevel can lower
    // it.
    if (experience <= 0 || !IsUnlocked(heroID)) return;
    // Must be taken before the addition, since the old level cannot be derived once the experience
    // has changed.
    const int levelBefore = GetCurrentLevel(heroID);
    // Saturates rather than overflow: rewards are not capped the way rounds are.
    const int headroom = std::numeric_limits<int>::max() - GetCurrentExperience(heroID);
    Collection().AddExperience(heroID, std::min(experience, headroom));
    const int levelAfter = GetCurrentLevel(heroID);
    if (levelAfter > levelBefore) {
        // Listeners run before the points are added, so a balance read from inside a handler is
        // still the old one.
        EventBus::HeroLevelIncreased.Raise(heroID);
        AddPoints(heroID, levelAfter);
    }
}

void HeroesHelper::AddPoints(int heroID, int newLevel) {
    Collection().AddImprovementPoints(heroID, GetCountPointsForLevel(newLevel));
}

int HeroesHelper::GetCountPointsForLevel(int level) {
    // Unlike GetExprerienceForLevel, a level past the table is not pulled back to the last row; it
    // earns 0 points.
    const HeroLevelInfo* row = Row(level - 1);
    return row ? row->CountImprovementPoints() : 0;
}

int HeroesHelper::GetCountImprovementPoints(int heroID) {
    const HeroData* hero = GetHeroData(heroID);
    return hero ? hero->ImprovementPoints : 0;
}

// Places the hero exactly at the start of the level, up or down. Unlike AddExperience it grants no
// points and does not raise HeroLevelIncreased.
void HeroesHelper::SetLevel(int heroID, int level) {
    Collection().SetExperience(heroID, GetExprerienceForLevel(level));
}

bool HeroesHelper::IsHavePointsForUpgrade(int heroID) {
    const UpgradeParameters* p = Global::UpgradeParameters();
    // The unlock test is needed on its own: a locked hero's balance reads as 0, which would be
    // enough for an upgrade that costs 0.
    return p && IsUnlocked(heroID) && GetCountImprovementPoints(heroID) >= p->ChampionUpgradeCost();
}

void HeroesHelper::UpgradeHealth(int heroID) {
    UpgradeChampion(heroID, &UpgradeMultipliers::IncreaseHealthMultiplier, &UpgradeParameters::healthUpgradeStep);
}

void HeroesHelper::UpgradeDamage(int heroID) {
    UpgradeChampion(heroID, &UpgradeMultipliers::IncreaseDamageMultiplier, &UpgradeParameters::damageUpgradeStep);
}

void HeroesHelper::UpgradeArmor(int heroID) {
    UpgradeChampion(heroID, &UpgradeMultipliers::IncreaseArmorMultiplier, &UpgradeParameters::armorUpgradeStep);
}

void HeroesHelper::UpgradeAttackSpeed(int heroID) {
    UpgradeChampion(heroID, &UpgradeMultipliers::IncreaseAttackSpeedMultiplier,
                    &UpgradeParameters::attackSpeedUpgradeStep);
}

} // namespace Vorad::Heroes
