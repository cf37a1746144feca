/*
 * Changes the four upgrade multipliers and converts them to and from the save data. Each increase
 * alters one field and then saves the whole player record, so PlayerProgress has to exist by then.
 */
#include "UpgradeMultipliers.h"

#include "Progress/PlayerProgress.h"
#include "Progress/SaveReader.h"

namespace Vorad {

namespace {
void Save() { Progress::PlayerProgress::Instance()->Save(); }
} // namespace

// The value is added, not multiplied in: two increases of 0.5 take 1 to 2, not 2.25.
void UpgradeMultipliers::IncreaseHealthMultiplier(float value) {
    healthMultiplier += value;
    Save();
}

void UpgradeMultipliers::IncreaseArmorMultiplier(float value) {
    armorMultiplier += value;
    Save();
}

void UpgradeMultipliers::IncreaseDamageMultiplier(float value) {
    damageMultiplier += value;
    Save();
}

void UpgradeMultipliers::IncreaseAttackSpeedMultiplier(float value) {
    attackSpeedMultiplier += value;
    Save();
}

void UpgradeMultipliers::WriteSave(Platform::JsonWriter& w) const {
    w.BeginObject();
    w.Key("healthMultiplier").Value(healthMultiplier);
    w.Key("armorMultiplier").Value(armorMultiplier);
    w.Key("damageMultiplier").Value(damageMultiplier);
    w.Key("attackSpeedMultiplier").Value(attackSpeedMultiplier);
    w.EndObject();
}

// Fills the fields directly without saving. The keys have to match those in WriteSave, or saved
// values are not found again.
void UpgradeMultipliers::ReadSave(const nlohmann::json& o, const std::string& path) {
    using Progress::SaveReader;
    SaveReader::Read(o, "healthMultiplier", healthMultiplier, path);
    SaveReader::Read(o, "armorMultiplier", armorMultiplier, path);
    SaveReader::Read(o, "damageMultiplier", damageMultiplier, path);
    SaveReader::Read(o, "attackSpeedMultiplier", attackSpeedMultiplier, path);
}

} // namespace Vorad
