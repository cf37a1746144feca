#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "DailyRewards/DailyRewardsData.h"
#include "Heroes/BattlersData.h"
#include "Heroes/HeroesData.h"
#include "MetaSystems/MetaSystemsData.h"
#include "Progress/GameCurrenciesData.h"

namespace Vorad::Progress {

// The one saved record of the player, written in full as compact JSON under
// "Progress" on every change. Field order is the key order of the text.
class PlayerProgress {
public:
    static constexpr const char* PrefsKey = "Progress";

    // Loaded or created on first access.
    static PlayerProgress* Instance();
    // Applies the saved vibration switch; once at start-up.
    static void Initialize();

    void Save();
    void SetSoundEnabled(bool value);
    void SetMusicEnabled(bool value);
    void SetVibrationEnabled(bool value);
    void SetLastDateInGame();
    void AddExperience(int amount);
    void SelectHero(int id);
    void SelectMaterial(int id);
    void SetPlayerName(const std::string& name);
    void FirstInitialization();

    const std::string& PlayerName() const { return playerName; }
    GameCurrenciesData& CurrenciesData() { return currenciesData; }
    bool IsSoundsEnabled() const { return isSoundsEnabled; }
    bool IsMusicEnabled() const { return isMusicEnabled; }
    bool IsVibrationEnabled() const { return isVibrationEnabled; }
    int64_t RegTime() const { return regTime; }
    int CountDayInGame() const { return countDayInGame; }
    int64_t LastDateInGame() const { return lastDateInGame; }
    int Experience() const { return experience; }
    int SelectedHeroID() const { return selectedHeroID; }
    int SelectedMaterialID() const { return selectedMaterialID; }
    Heroes::HeroesData& HeroesData() { return heroesData; }
    Heroes::BattlersData& BattlersData() { return battlersData; }
    DailyRewards::DailyRewardsData& DailyRewardsData() { return dailyRewardsData; }
    MetaSystems::MetaSystemsData& MetaSystemsData() { return metaSystemsData; }
    int CompletedLevels() const { return completedLevels; }

    // The save text, and reading one back onto a fresh record (throws
    // SaveFormatError without touching anything when the text cannot be applied).
    std::string ToJson() const;
    static std::unique_ptr<PlayerProgress> FromJson(const std::string& text);

    friend bool operator==(const PlayerProgress&, const PlayerProgress&) = default;

    std::string playerName = "Player";
    GameCurrenciesData currenciesData;
    bool isSoundsEnabled = false;
    bool isMusicEnabled = false;
    bool isVibrationEnabled = false;
    int64_t regTime = 0;
    int countDayInGame = 0;
    int64_t lastDateInGame = 0;
    int experience = 0;
    int selectedHeroID = 3;
    int selectedMaterialID = 0;
    Heroes::HeroesData heroesData;
    Heroes::BattlersData battlersData;
    DailyRewards::DailyRewardsData dailyRewardsData;
    MetaSystems::MetaSystemsData metaSystemsData;
    int completedLevels = 0;

    // A new engine starts without a loaded record, as a new process would.
    static void ResetInstance();

private:
    static std::unique_ptr<PlayerProgress> Load();
    static inline std::unique_ptr<PlayerProgress> instance;
};

} // namespace Vorad::Progress
