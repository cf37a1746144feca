/*
 * Keeps the player's record in memory and stores it as JSON text in the preferences. Instance
 * loads it on first use through Load and FromJson, or starts a new one if there is no text or the
 * text is unreadable. Setters change a field and then write the whole record through Save and
 * ToJson. A key must be spelled the same in ToJson and FromJson, since an absent key is skipped
 * without an error.
 */
#include "Progress/PlayerProgress.h"

#include <cstdio>

#include "EventBus.h"
#include "Platform/Haptics.h"
#include "Platform/JsonWriter.h"
#include "Platform/Log.h"
#include "Platform/Preferences.h"
#include "Platform/ProcessStatics.h"
#include "Progress/SaveReader.h"
#include "TimeManager.h"

namespace Vorad::Progress {

void SavePlayerProgress() { PlayerProgress::Instance()->Save(); }

namespace {
// The initialiser runs during static initialisation just to register the reset hook; the bool
// gives it a place to run.
const bool registered = [] {
    Platform::ProcessStatics::OnReset([] { PlayerProgress::ResetInstance(); });
    return true;
}();

// "Progress.damaged-20270101-090000": where unreadable text is kept.
std::string DamagedKey() {
    const Platform::LocalDateTime t = TimeManager::DateTimeNow();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s.damaged-%04d%02d%02d-%02d%02d%02d", PlayerProgress::PrefsKey, t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
    std::string key = buf;
    // If the key is taken, as when two texts are set aside within one second, "-2", "-3" and so on
    // are appended until one is free, so an earlier copy is not overwritten.
    for (int n = 2; Platform::Preferences::HasKey(key); ++n) key = std::string(buf) + "-" + std::to_string(n);
    return key;
}
} // namespace

// Drops the record without saving. Pointers obtained from Instance() dangle afterwards, and the
// next call loads again.
void PlayerProgress::ResetInstance() { instance.reset(); }

PlayerProgress* PlayerProgress::Instance() {
    if (!instance) instance = Load();
    return instance.get();
}

std::unique_ptr<PlayerProgress> PlayerProgress::Load() {
    const std::string text = Platform::Preferences::GetString(PrefsKey, "");
    // An absent key and an empty stored text both lead to a new record.
    if (!text.empty()) {
        try {
            return FromJson(text);
        } catch (const SaveFormatError& e) {
            // Nothing of it is applied; the text is kept aside for whoever can mend it.
            const std::string aside = DamagedKey();
            // The copy is written before the original is deleted, and one flush follows both.
            Platform::Preferences::SetString(aside, text);
            Platform::Preferences::DeleteKey(PrefsKey);
            Platform::Preferences::Flush();
            Platform::Log::Warning("saved progress could not be read (", e.what(), "); kept it under '", aside,
                                   "' and started a new record");
        }
    }
    // The new record is not written here; it is stored with the first call to Save.
    auto fresh = std::make_unique<PlayerProgress>();
    fresh->FirstInitialization();
    return fresh;
}

void PlayerProgress::Initialize() { Platform::Haptics::SetEnabled(Instance()->isVibrationEnabled); }

// Load calls this only for a new record. A loaded text that lacks the sound or music key keeps the
// construction value, false, not the true set here.
void PlayerProgress::FirstInitialization() {
    isSoundsEnabled = true;
    isMusicEnabled = true;
    isVibrationEnabled = false;
    regTime = TimeManager::CurrentTime();
}

void PlayerProgress::Save() {
    Platform::Preferences::SetString(PrefsKey, ToJson());
    Platform::Preferences::Flush();
}

void PlayerProgress::SetSoundEnabled(bool value) {
    isSoundsEnabled = value;
    Save();
}

void PlayerProgress::SetMusicEnabled(bool value) {
    isMusicEnabled = value;
    Save();
}

void PlayerProgress::SetVibrationEnabled(bool value) {
    isVibrationEnabled = value;
    // Haptics holds its own switch, so it must be updated along with the field; Initialize does
    // the same for a loaded record.
    Platform::Haptics::SetEnabled(value);
    Save();
}

void PlayerProgress::SetLastDateInGame() {
    lastDateInGame = TimeManager::CurrentDate();
    // The stored date is not compared, so each call counts a day: two calls on the same date add
    // two.
    countDayInGame += 1;
    Save();
}

void PlayerProgress::AddExperience(int amount) {
    experience += amount;
    Save();
}

void PlayerProgress::SelectHero(int id) {
    selectedHeroID = id;
    Save();
}

void PlayerProgress::SelectMaterial(int id) {
    selectedMaterialID = id;
    Save();
    // Raised after the save, so listeners run when the new choice is already in the field and the
    // preferences.
    EventBus::PlayerMaterialChanged.Raise();
}

void PlayerProgress::SetPlayerName(const std::string& name) {
    playerName = name;
    Save();
    EventBus::PlayerNameChanged.Raise();
}

std::string PlayerProgress::ToJson() const {
    Platform::JsonWriter w;
    w.Reserve(1024);
    w.BeginObject();
    w.Key("playerName").Value(playerName);
    w.Key("currenciesData");
    currenciesData.WriteSave(w);
    w.Key("isSoundsEnabled").Value(isSoundsEnabled);
    w.Key("isMusicEnabled").Value(isMusicEnabled);
    w.Key("isVibrationEnabled").Value(isVibrationEnabled);
    w.Key("regTime").Value(regTime);
    w.Key("countDayInGame").Value(countDayInGame);
    w.Key("lastDateInGame").Value(lastDateInGame);
    w.Key("experience").Value(experience);
    w.Key("selectedHeroID").Value(selectedHeroID);
    w.Key("selectedMaterialID").Value(selectedMaterialID);
    w.Key("heroesData");
    heroesData.WriteSave(w);
    w.Key("battlersData");
    battlersData.WriteSave(w);
    w.Key("dailyRewardsData");
    dailyRewardsData.WriteSave(w);
    w.Key("metaSystemsData");
    metaSystemsData.WriteSave(w);
    w.Key("completedLevels").Value(completedLevels);
    w.EndObject();
    return w.Take();
}

std::unique_ptr<PlayerProgress> PlayerProgress::FromJson(const std::string& text) {
    // The last argument turns off parse exceptions; bad text gives a discarded value, which
    // becomes the SaveFormatError that Load catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw SaveFormatError("not valid JSON");
    if (!j.is_object()) throw SaveFormatError("not a JSON object");
    // Built on the side, so a failure half-way leaves nothing applied.
    auto p = std::make_unique<PlayerProgress>();
    // The root path is empty, so errors name places such as "/experience" or
    // "/currenciesData/currencyDatas/0/Amount".
    const std::string path;
    // Absent keys leave the construction values, for example 3 for selectedHeroID.
    SaveReader::Read(j, "playerName", p->playerName, path);
    SaveReader::Read(j, "currenciesData", p->currenciesData, path);
    SaveReader::Read(j, "isSoundsEnabled", p->isSoundsEnabled, path);
    SaveReader::Read(j, "isMusicEnabled", p->isMusicEnabled, path);
    SaveReader::Read(j, "isVibrationEnabled", p->isVibrationEnabled, path);
    SaveReader::Read(j, "regTime", p->regTime, path);
    SaveReader::Read(j, "countDayInGame", p->countDayInGame, path);
    SaveReader::Read(j, "lastDateInGame", p->lastDateInGame, path);
    SaveReader::Read(j, "experience", p->experience, path);
    SaveReader::Read(j, "selectedHeroID", p->selectedHeroID, path);
    SaveReader::Read(j, "selectedMaterialID", p->selectedMaterialID, path);
    SaveReader::Read(j, "heroesData", p->heroesData, path);
    SaveReader::Read(j, "battlersData", p->battlersData, path);
    SaveReader::Read(j, "dailyRewardsData", p->dailyRewardsData, path);
    SaveReader::Read(j, "metaSystemsData", p->metaSystemsData, path);
    SaveReader::Read(j, "completedLevels", p->completedLevels, path);
    return p;
}

} // namespace Vorad::Progress
