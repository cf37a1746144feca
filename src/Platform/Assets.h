#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "Platform/FieldReader.h"

namespace Platform {

class Template;

// Data found by path under the assets folder: "Parameters/GameParameters" is
// assets/Parameters/GameParameters.json. Everything loaded is cached until
// UnloadUnused or Clear. Broken files throw AssetError naming file and place.
class Assets {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // Looks for the assets folder beside or above the executable, then the build's.
    static std::filesystem::path FindDefaultRoot(const std::filesystem::path& executable);

    static std::filesystem::path FileOf(std::string_view name);
    // "assets/<name>.json", as messages show it.
    static std::string Label(std::string_view name);
    static bool Exists(std::string_view name);
    // A relative path inside the assets folder: no leading '/', no '.' or '..' parts, no '\\'.
    static bool IsSafeName(std::string_view name);

    static std::shared_ptr<const nlohmann::json> Json(std::string_view name);
    static std::shared_ptr<const Template> LoadTemplate(std::string_view name);

    // A record read through its Serialize; throws when missing or broken.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view name) {
        auto key = std::make_pair(std::string(name), std::type_index(typeid(T)));
        auto& cache = Records();
        auto it = cache.find(key);
        if (it != cache.end()) return std::static_pointer_cast<const T>(it->second);
        auto json = Json(name);
        auto value = std::make_shared<T>();
        ReadContext ctx{Label(name)};
        JsonRead<T>::Read(*json, *value, ctx, "");
        cache.emplace(std::move(key), value);
        return value;
    }
    // Empty when the asset does not exist; still throws when it is broken.
    template <class T>
    static std::shared_ptr<const T> TryLoad(std::string_view name) {
        if (!Exists(name)) return nullptr;
        return Load<T>(name);
    }

    // Forgets cached data nothing else holds.
    static void UnloadUnused();
    static void Clear();
    static void ListAll(std::vector<std::string>& out, std::string_view folder = {});

private:
    static std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>>& Records();
};

} // namespace Platform
