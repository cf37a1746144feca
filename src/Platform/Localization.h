#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Texts by key from assets/Localization/<language>.json, a flat object of strings.
// A missing key reads as the key itself (logged once), so a gap shows, never crashes.
class Localization {
public:
    static constexpr const char* DefaultLanguage = "en";

    // Reads the table of the language, falling back to the default language.
    static void Load(std::string_view language = DefaultLanguage);
    static const std::string& Language();
    static bool IsLoaded();
    static bool Has(std::string_view key);
    static std::string Get(std::string_view key);
    static void Clear();
};

} // namespace Platform
