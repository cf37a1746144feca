/*
 * Walks the JSON files under the shipped assets, gathers the integer ids held by sound-like
 * fields, and checks that each non-zero id resolves to a catalogue entry whose clips exist and
 * have length. Collect recurses through a parsed file and appends to one list shared by all files,
 * carrying a path along so that a failure can point at the field. The general parameters are then
 * checked by name, because there an id of 0 would not do.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GeneralParameters.h"
#include "Platform/Audio/AudioClip.h"
#include "SoundBank.h"
#include "SoundConfig.h"
#include "SoundID.h"
#include "TestWorld.h"

using namespace Vorad;

namespace {

struct SoundReference {
    // File path relative to the assets, then keys and array indexes, in the form
    // "file.json/list/0/hitSound".
    std::string where;
    int id;
};

// Fields that hold a sound by catalogue id end in "Sound" or "Music" throughout the data.
bool IsSoundField(const std::string& key) {
    auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        // The strict length test leaves out a key that is nothing but the suffix: "hitSound"
        // matches, a bare "Sound" does not.
        return key.size() > s.size() && key.compare(key.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith("Sound") || endsWith("Music") || key == "sound";
}

void Collect(const nlohmann::json& j, const std::string& where, std::vector<SoundReference>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = where + "/" + it.key();
            if (IsSoundField(it.key())) {
                // A sound may be a bare number or an object with an integer id; a null or a string
                // adds no reference.
                if (it->is_number_integer())
                    out.push_back({at, it->get<int>()});
                else if (it->is_object() && it->contains("id") && (*it)["id"].is_number_integer())
                    out.push_back({at, (*it)["id"].get<int>()});
            }
            // Descends into matched fields too. An object's own id is not counted twice, because
            // "id" is not a sound field.
            Collect(*it, at, out);
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) Collect(j[i], where + "/" + std::to_string(i), out);
    }
}

TEST(ShippedSounds, EverySoundTheDataNamesIsInTheCatalogueWithClipsThatPlay) {
    TestWorld world(false);
    std::vector<SoundReference> references;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VORAD_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, malformed JSON comes back as a discarded value, so the next
        // check can name the file.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << entry.path();
        Collect(j, std::filesystem::relative(entry.path(), VORAD_SOURCE_ASSETS).string(), references);
    }
    // Without a lower bound, an empty walk would let the loop below pass having checked nothing.
    ASSERT_GT(references.size(), 20u) << "the walk found the sound fields";

    for (const SoundReference& ref : references) {
        if (ref.id == 0) continue; // none, on purpose
        const SoundConfig* sound = SoundID::Create<SoundID>(ref.id).Item();
        ASSERT_NE(sound, nullptr) << ref.where << " names sound " << ref.id << ", which the catalogue lacks";
        EXPECT_FALSE(sound->SoundList().empty()) << ref.where << ": '" << sound->Name() << "' has no clips";
        for (const auto& clip : sound->SoundList()) EXPECT_GT(clip->Length(), 0.02f) << clip->File();
    }

    // The general entries are each meant to be heard.
    const GeneralParameters* general = GeneralParameters::Instance();
    ASSERT_NE(general, nullptr);
    const SoundID* named[] = {&general->menuMusic,
                              &general->gameplayMusic,
                              &general->clickButtonSound,
                              &general->shotSound,
                              &general->hitSound,
                              &general->destroySound,
                              &general->criticalShootSound,
                              &general->currencyAnimationSound,
                              &general->purchaseUpgradeSound,
                              &general->levelAnimationSound,
                              &general->perksRefreshSound,
                              &general->perkSelectionSound};
    for (const SoundID* id : named) EXPECT_NE(id->Item(), nullptr) << "general sound " << id->ID();
    EXPECT_TRUE(general->menuMusic.Item()->IsLooped());
    EXPECT_TRUE(general->gameplayMusic.Item()->IsLooped());
}

} // namespace
