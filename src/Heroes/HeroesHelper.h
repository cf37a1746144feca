#pragma once

namespace Vorad::Actors {
class ChampionConfig;
class ChampionID;
} // namespace Vorad::Actors

namespace Vorad::Heroes {

class HeroConfig;
class HeroData;

// The heroes of the saved record and the catalogue, level arithmetic over the
// level table, and champion upgrades. Operations on a hero that is not
// unlocked change nothing; reads of one give 0.
class HeroesHelper {
public:
    HeroesHelper() = delete;

    static int GetSelectedID();
    static void Select(int id);
    static int GetSelectedMaterialID();
    static void SelectMaterial(int id);

    static bool IsUnlocked(int id);
    // Unlocks once; an unlocked hero is left alone and raises nothing.
    static void Unlock(int id);
    // nullptr for a hero that is not unlocked.
    static HeroData* GetHeroData(int id);

    // Catalogue entry; nullptr when the catalogue has no such hero.
    static HeroConfig* GetHero(int heroID);
    // The first catalogue hero that plays as this champion; nullptr if none.
    static HeroConfig* GetHero(const Actors::ChampionID& playerActorID);
    // The champion configuration of a hero, by the hero's own id (the catalogues
    // keep the two ids equal); nullptr when there is none.
    static Actors::ChampionConfig* GetPlayerConfig(int id);
    // Base damage and health of the hero's champion; 0 without a configuration.
    static float GetDamage(int id);
    static float GetHealth(int id);
    // The champion id of the hero; 0 when the catalogue has no such hero.
    static int GetPlayerActorID(int id);
    static int GetSelectedPlayerActorID();

    static int GetCurrentExperience(int id);
    // The row count of the level table (the same for every hero).
    static int GetMaxLevel(int id);
    static int GetCurrentLevel(int heroID);
    static bool IsMaxLevel(int id);
    // Total experience at which a level starts; 0 for levels below 1.
    static int GetExprerienceForLevel(int level);
    static int GetExperienceOnCurrentLevel(int id);
    // Width of the current level; 0 at the maximum level, which has no upper end.
    static int GetMaxExperienceOnCurrentLevel(int heroID);
    // Progress through the current level, 0 to 1; 1 at the maximum level.
    static float GetNormalizeCurrentExperience(int heroID);
    static int GetExperienceToNextLevel(int heroID);
    // How much of an offer the hero can still take before the last level's threshold.
    static int CalculateExperience(int heroID, int experience);
    // Adds experience; a rise of level raises HeroLevelIncreased once and grants
    // the points of the level arrived at (not of levels passed on the way).
    static void AddExperience(int heroID, int experience);
    static void AddPoints(int heroID, int newLevel);
    static int GetCountPointsForLevel(int level);
    static int GetCountImprovementPoints(int heroID);
    static void SetLevel(int heroID, int level);

    static bool IsHavePointsForUpgrade(int heroID);
    static void UpgradeHealth(int heroID);
    static void UpgradeDamage(int heroID);
    static void UpgradeArmor(int heroID);
    static void UpgradeAttackSpeed(int heroID);
};

} // namespace Vorad::Heroes
