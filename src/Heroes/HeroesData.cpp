/*
 * Holds the list of unlocked heroes and finds a record by scanning for the first one with a
 * matching id. Changes to experience or points go through GetHeroData, so an id without a record
 * neither alters nor saves anything. Unlock appends without looking for an existing record, so its
 * caller has to rule out a duplicate first, as HeroesHelper::Unlock does.
 */
#include "Heroes/HeroesData.h"

#include "EventBus.h"
#include "Progress/PlayerProgress.h"
#include "Progress/SaveReader.h"

namespace Vorad::Heroes {

namespace {
constexpr int kStartingHero = 3;
void Save() { Progress::PlayerProgress::Instance()->Save(); }
} // namespace

HeroesData::HeroesData() {
    // A new collection already holds the starting hero with no experience or points, put there
    // without a save or a HeroOpened event.
    HeroData first;
    first.Id = kStartingHero;
    heroDatas.push_back(first);
}

bool HeroesData::IsUnlocked(int id) const {
    for (auto& h : heroDatas)
        if (h.Id == id) return true;
    return false;
}

HeroData* HeroesData::GetHeroData(int id) {
    for (auto& h : heroDatas)
        if (h.Id == id) return &h;
    return nullptr;
}

int HeroesData::GetExperience(int id) const {
    for (auto& h : heroDatas)
        if (h.Id == id) return h.Experience;
    return 0;
}

// Callers only pass unlocked heroes; a locked one changes nothing rather than crash.
void HeroesData::AddExperience(int id, int experience) {
    if (HeroData* h = GetHeroData(id)) {
        h->Experience += experience;
        Save();
    }
}

void HeroesData::SetExperience(int id, int experience) {
    if (HeroData* h = GetHeroData(id)) {
        h->Experience = experience;
        Save();
    }
}

void HeroesData::AddImprovementPoints(int id, int countPoints) {
    if (HeroData* h = GetHeroData(id)) {
        h->AddImprovementPoints(countPoints);
        Save();
    }
}

void HeroesData::Unlock(int id) {
    HeroData h;
    h.Id = id;
    heroDatas.push_back(h);
    // The record is in the list before the event goes out, so a listener that asks IsUnlocked for
    // this id gets true.
    EventBus::HeroOpened.Raise(id);
    Save();
}

void HeroesData::WriteSave(Platform::JsonWriter& w) const {
    w.BeginObject();
    w.Key("heroDatas").BeginArray();
    for (auto& h : heroDatas) h.WriteSave(w);
    w.EndArray();
    w.EndObject();
}

void HeroesData::ReadSave(const nlohmann::json& o, const std::string& path) {
    Progress::SaveReader::Read(o, "heroDatas", heroDatas, path);
}

} // namespace Vorad::Heroes
