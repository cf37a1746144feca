/*
 * Takes a snapshot of the player's saved progress and formats it as one line of text. Read copies
 * plain values out of the progress record and the hero helpers, so the result holds no pointer
 * into either. Line works from the struct's fields alone, and so also prints the two upgrade
 * counters, which Read leaves at 0.
 */
#include "Autoplay/PlayerSummary.h"

#include <cstdio>

#include "Heroes/HeroesHelper.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Progress/ECurrencyType.h"
#include "Progress/PlayerProgress.h"
#include "UpgradeMultipliers.h"

namespace Vorad::Autoplay {

namespace {
// The braces fill Multipliers by position: health, armor, damage, attack speed. All four are
// floats, so a changed order would still compile and swap values silently.
PlayerSummary::Multipliers From(const UpgradeMultipliers& m) {
    return {m.HealthMultiplier(), m.ArmorMultiplier(), m.DamageMultiplier(), m.AttackSpeedMultiplier()};
}
} // namespace

PlayerSummary PlayerSummary::Read() {
    PlayerSummary s;
    auto* progress = Progress::PlayerProgress::Instance();
    // With no progress loaded the defaults are returned: zero counts, no battlers and every
    // multiplier at 1.
    if (!progress) return s;
    s.softCoins = Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Soft);
    s.hardCoins = Progress::CurrencyTypeExtensions::GetAmount(Progress::ECurrencyType::Hard);
    // Read before the three lines below, which look up their values by this ID.
    s.heroID = Heroes::HeroesHelper::GetSelectedID();
    s.heroLevel = Heroes::HeroesHelper::GetCurrentLevel(s.heroID);
    s.heroExperience = Heroes::HeroesHelper::GetCurrentExperience(s.heroID);
    s.improvementPoints = Heroes::HeroesHelper::GetCountImprovementPoints(s.heroID);
    // A hero without data keeps multipliers of 1, meaning no upgrade.
    if (const auto* hero = Heroes::HeroesHelper::GetHeroData(s.heroID))
        s.heroUpgrades = From(hero->ChampionUpgradesData);
    for (const auto& battler : progress->BattlersData().BattlerDatas())
        s.battlers.push_back({battler.Id, From(battler.BattlerUpgradesData)});
    const auto& daily = progress->DailyRewardsData();
    s.daysInGame = daily.CountDayInGame();
    s.dailyRewardsClaimed = daily.DailyRewardsCountReceived();
    s.valuableRewardsClaimed = daily.ValuableRewardsCountReceived();
    s.featuresAnnounced = static_cast<int>(progress->MetaSystemsData().presentedMetaSystems.size());
    return s;
}

std::string PlayerSummary::Line() const {
    char text[400];
    // snprintf is bounded by the buffer, so longer text would be cut and still terminated.
    std::snprintf(
        text, sizeof text,
        "player: %d coins, %d gems; hero %d at level %d (%d experience, %d points left); damage x%.2f, health "
        "x%.2f, armor x%.2f, attack speed x%.2f; %d champion and %d battler upgrades bought; day %d, %d daily and "
        "%d valuable rewards claimed",
        softCoins, hardCoins, heroID, heroLevel, heroExperience, improvementPoints, heroUpgrades.damage,
        heroUpgrades.health, heroUpgrades.armor, heroUpgrades.attackSpeed, championUpgradesBought,
        battlerUpgradesBought, daysInGame, dailyRewardsClaimed, valuableRewardsClaimed);
    return text;
}

} // namespace Vorad::Autoplay
