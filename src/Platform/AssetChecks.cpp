/*
 * Loads the shipped assets one by one and sorts the failures from the names nobody registered a
 * check for. Checks are functions kept in one map under an exact name or a folder prefix; static
 * initializers fill it before CheckAll walks the asset list and picks one check per name.
 */
#include "Platform/AssetChecks.h"

#include <map>

#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Scene.h"
#include "Platform/TemplateBuilder.h"

namespace Platform {

namespace {
// A function-local static exists from its first use, so Register works from static initializers in
// other files, whichever runs first.
std::map<std::string, AssetChecks::Check>& Checks() {
    static std::map<std::string, AssetChecks::Check> checks;
    return checks;
}

void CheckScene(const std::string& name) {
    Scene trial(name);
    TemplateBuilder::BuildScene(*Assets::Json(name), name, &trial);
    std::vector<GameObject*> roots;
    trial.GetRootObjects(roots);
    for (GameObject* r : roots) Lifecycle::Discard(r);
}

void CheckTemplate(const std::string& name) { (void)Assets::LoadTemplate(name); }

const bool builtIn = [] {
    AssetChecks::Register("Scenes/", &CheckScene);
    AssetChecks::Register("Screens/", &CheckTemplate);
    AssetChecks::Register("Widgets/", &CheckTemplate);
    AssetChecks::Register("Prefabs/", &CheckTemplate);
    AssetChecks::Register("VFX/", &CheckTemplate);
    return true;
}();
} // namespace

bool AssetChecks::Register(std::string pattern, Check check) {
    Checks()[std::move(pattern)] = check;
    return true;
}

void AssetChecks::CheckAll(std::vector<AssetError>& errors, std::vector<std::string>& unknown) {
    std::vector<std::string> names;
    Assets::ListAll(names);
    for (const std::string& name : names) {
        Check check = nullptr;
        auto& checks = Checks();
        if (auto it = checks.find(name); it != checks.end()) {
            check = it->second;
        } else {
            // The longest folder prefix wins.
            size_t best = 0;
            // Reached only without an exact match. Patterns lacking the final '/' are skipped, so
            // an exact name never acts as a prefix.
            for (auto& [pattern, c] : checks) {
                if (pattern.ends_with('/') && name.starts_with(pattern) && pattern.size() > best) {
                    best = pattern.size();
                    check = c;
                }
            }
        }
        try {
            if (check)
                check(name);
            else {
                (void)Assets::Json(name);
                // Runs only if the text parsed: a syntax error throws first and lands in errors
                // instead.
                unknown.push_back(name);
            }
        } catch (const AssetError& e) {
            errors.push_back(e);
        }
    }
}

} // namespace Platform
