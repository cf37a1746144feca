/*
 * Holds one language's texts in a single file-wide state that Load replaces and Get and Has
 * search. A static initializer hooks Clear into the process reset and registers a check for tables
 * under "Localization/", which shares ReadTable with Load so both apply the same rules.
 */
#include "Platform/Localization.h"

#include <map>
#include <set>

#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"

namespace Platform {

namespace {
struct State {
    std::string language;
    std::map<std::string, std::string, std::less<>> texts;
    std::set<std::string, std::less<>> reportedMissing;
    bool loaded = false;
};
State g;

void ReadTable(const std::string& name, std::map<std::string, std::string, std::less<>>& out) {
    auto json = Assets::Json(name);
    if (!json->is_object()) throw AssetError(Assets::Label(name), "", "expected an object of texts");
    for (auto it = json->begin(); it != json->end(); ++it) {
        // Skipped before the type check, so a key starting with "//" may hold any value, such as a
        // note or an array.
        if (it.key().starts_with("//")) continue;
        if (!it->is_string()) throw AssetError(Assets::Label(name), "/" + it.key(), "expected a string");
        out[it.key()] = it->get<std::string>();
    }
}

void CheckTable(const std::string& name) {
    // Parsed into a throwaway map, so a check leaves the loaded texts alone; a bad table shows as
    // the AssetError thrown by ReadTable.
    std::map<std::string, std::string, std::less<>> texts;
    ReadTable(name, texts);
}

const bool registered = [] {
    ProcessStatics::OnReset([] { Localization::Clear(); });
    AssetChecks::Register("Localization/", &CheckTable);
    return true;
}();
} // namespace

void Localization::Load(std::string_view language) {
    g = State{};
    std::string name = "Localization/" + std::string(language);
    if (!Assets::Exists(name)) {
        Log::Warning("no texts for language '", language, "'; using '", DefaultLanguage, "'");
        language = DefaultLanguage;
        name = "Localization/" + std::string(language);
    }
    g.language = language;
    if (Assets::Exists(name))
        ReadTable(name, g.texts);
    else
        Log::Warning("no localization table at ", Assets::Label(name));
    // Set even when no table was found, but not when ReadTable throws.
    g.loaded = true;
}

const std::string& Localization::Language() { return g.language; }
bool Localization::IsLoaded() { return g.loaded; }
bool Localization::Has(std::string_view key) { return g.texts.find(key) != g.texts.end(); }

std::string Localization::Get(std::string_view key) {
    auto it = g.texts.find(key);
    if (it != g.texts.end()) return it->second;
    // insert reports true only for a new key, so repeated lookups warn once until Load or Clear
    // empties the set.
    if (g.reportedMissing.insert(std::string(key)).second) Log::Warning("no text for key '", key, "'");
    return std::string(key);
}

void Localization::Clear() { g = State{}; }

} // namespace Platform
