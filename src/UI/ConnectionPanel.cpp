/*
 * Fills a list of text lines with numbered player entries and rewrites them one by one. Awake
 * writes the waiting text and resets nextFreeIndex; a successful SetPlayerReady call replaces the
 * line at that index and moves the index on.
 */
#include "UI/ConnectionPanel.h"

#include <initializer_list>
#include <utility>

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(ConnectionPanel);

namespace {
// "{0}" and "{1}" replaced by the values; braces inside a name stay as typed.
std::string Format(std::string format, const std::string& first, const std::string& second = {}) {
    for (auto [key, value] : {std::pair{"{0}", &first}, std::pair{"{1}", &second}}) {
        // The search resumes after the inserted value, so a name such as "{1}" is not replaced
        // again, which would never end. A name holding "{0}" is also kept, because that key's pass
        // has already run.
        for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at)) {
            format.replace(at, 3, *value);
            at += value->size();
        }
    }
    return format;
}
} // namespace

void ConnectionPanel::Serialize(Platform::FieldReader& r) { r.Optional("playerLines", playerLines); }

void ConnectionPanel::Awake() {
    for (size_t i = 0; i < playerLines.size(); ++i)
        if (auto* line = playerLines[i].Get()) line->SetText(Format(PlayerLineFormat, std::to_string(i + 1)));
    nextFreeIndex = 0;
}

void ConnectionPanel::SetPlayerReady(const std::string& name) {
    if (nextFreeIndex < 0 || static_cast<size_t>(nextFreeIndex) >= playerLines.size()) return;
    auto* line = playerLines[static_cast<size_t>(nextFreeIndex)].Get();
    if (!line) return;
    line->SetText(Format(ReadyFormat, std::to_string(nextFreeIndex + 1), name));
    ++nextFreeIndex;
}

} // namespace Vorad::UI
