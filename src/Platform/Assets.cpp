/*
 * Turns asset names into files under one root folder and caches what it reads. Json is the base:
 * it parses a file once, and both LoadTemplate here and the record loader in the header start from
 * its result. Three maps, for JSON, templates and records, share ownership with callers, so a use
 * count of one means that only the cache still holds the entry. A separate set remembers names
 * already read, and changing the root empties all four.
 */
#include "Platform/Assets.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "Platform/Lifecycle.h"
#include "Platform/Scene.h"
#include "Platform/Template.h"
#include "Platform/TemplateBuilder.h"

#ifndef VORAD_SOURCE_ASSETS
#define VORAD_SOURCE_ASSETS ""
#endif

namespace Platform {

namespace {
std::filesystem::path g_root = VORAD_SOURCE_ASSETS;
// Transparent, so lookups by string_view do not build a key string.
std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> g_json;
std::map<std::string, std::shared_ptr<const Template>, std::less<>> g_templates;
// Names read from this assets folder: they exist even once their text is dropped.
std::set<std::string, std::less<>> g_known;

} // namespace

// The type is part of the key, so one file can be cached as several record types, and the cast
// back from void in Load always meets the type that was stored.
std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>>& Assets::Records() {
    static std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> records;
    return records;
}

bool Assets::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty part. "a//b" fails on its empty middle part.
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string_view part =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

void Assets::SetRoot(const std::filesystem::path& root) {
    g_root = root;
    // Cached entries and known names belong to the old folder; kept, they would answer for files
    // the new root may not have.
    Clear();
}

const std::filesystem::path& Assets::Root() { return g_root; }

std::filesystem::path Assets::FindDefaultRoot(const std::filesystem::path& executable) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::weakly_canonical(executable, ec).parent_path();
    // Tries the executable's own folder and up to three above it. From /x/y/bin/app these are
    // /x/y/bin, /x/y, /x and /. A candidate counts only if it has a Parameters folder, so an
    // unrelated "assets" directory is passed over.
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        for (const char* candidate : {"assets", "share/vorad/assets"}) {
            const auto p = dir / candidate;
            if (std::filesystem::is_directory(p / "Parameters", ec)) return p;
        }
        // At the filesystem root the parent is the path itself, so climbing further would only
        // repeat the same checks.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return VORAD_SOURCE_ASSETS;
}

std::filesystem::path Assets::FileOf(std::string_view name) { return g_root / (std::string(name) + ".json"); }

std::string Assets::Label(std::string_view name) { return "assets/" + std::string(name) + ".json"; }

bool Assets::Exists(std::string_view name) {
    if (!IsSafeName(name)) return false;
    // Read once from this folder: no need to ask the disk again.
    if (g_known.find(name) != g_known.end()) return true;
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(name), ec);
}

std::shared_ptr<const nlohmann::json> Assets::Json(std::string_view name) {
    if (auto it = g_json.find(name); it != g_json.end()) return it->second;
    const std::string key(name);
    // Checked after the cache lookup, since only names that passed here were ever stored. Failures
    // are not cached, so a later call tries the disk again.
    if (!IsSafeName(name)) throw AssetError(Label(name), "", "not a valid asset name");
    std::ifstream in(FileOf(name), std::ios::binary);
    if (!in) throw AssetError(Label(name), "", "asset not found");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json parsed;
    try {
        // The last two arguments make errors throw and let the files contain comments.
        parsed = nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // The library's messages start with a bracketed exception id; only the text after it is
        // kept.
        const size_t bracket = what.find("] ");
        throw AssetError(Label(name), "", bracket == std::string::npos ? what : what.substr(bracket + 2));
    }
    auto json = std::make_shared<const nlohmann::json>(std::move(parsed));
    g_json.emplace(key, json);
    g_known.insert(key);
    return json;
}

std::shared_ptr<const Template> Assets::LoadTemplate(std::string_view name) {
    if (auto it = g_templates.find(name); it != g_templates.end()) return it->second;
    const std::string key(name);
    auto json = Json(name);
    // A trial build checks every type, field and reference once, up front.
    Scene trial("(validation)");
    GameObject* object = TemplateBuilder::BuildTemplate(*json, key, nullptr, &trial);
    Lifecycle::Discard(object);
    // Reached only when the trial build did not throw, so a broken template is never cached and
    // each new request reports its error again.
    auto tpl = std::make_shared<const Template>(key, json);
    g_templates.emplace(key, tpl);
    return tpl;
}

void Assets::UnloadUnused() {
    // Templates and records go before the JSON: text that only they were holding drops to a count
    // of one and is then released in the same call. g_known stays, so Exists still answers without
    // the disk.
    std::erase_if(g_templates, [](auto& e) { return e.second.use_count() == 1; });
    std::erase_if(Records(), [](auto& e) { return e.second.use_count() == 1; });
    std::erase_if(g_json, [](auto& e) { return e.second.use_count() == 1; });
}

void Assets::Clear() {
    g_known.clear();
    g_templates.clear();
    Records().clear();
    g_json.clear();
}

void Assets::ListAll(std::vector<std::string>& out, std::string_view folder) {
    std::error_code ec;
    const auto base = folder.empty() ? g_root : g_root / std::string(folder);
    if (!std::filesystem::is_directory(base, ec)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        auto rel = std::filesystem::relative(it->path(), g_root, ec).generic_string();
        // Cuts the five characters of ".json", giving a name that Json accepts, such as
        // "Parameters/GameParameters".
        rel.resize(rel.size() - 5);
        out.push_back(rel);
    }
    // Directory order is unspecified; sorting makes the result repeatable. It covers the whole
    // vector, including entries the caller already had in it.
    std::sort(out.begin(), out.end());
}

} // namespace Platform
