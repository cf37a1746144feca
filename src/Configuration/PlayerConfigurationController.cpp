/*
 * Draws the perk choices of a round on construction and again on each refresh. UpdateConfiguration
 * fills the sets one perk at a time through GetRandomPerk, which filters the catalogue and makes a
 * weighted pick. The generatedPerks list spans all sets and enforces each perk's drop limit, while
 * the set's own list prevents repeats within it.
 */
#include "Configuration/PlayerConfigurationController.h"

#include <algorithm>

#include "Configuration/ConfigurationParameters.h"
#include "Configuration/PerkBank.h"
#include "Configuration/PerkConfig.h"
#include "Extensions.h"
#include "Global.h"
#include "Platform/Log.h"
#include "Progress/PlayerProgress.h"

namespace Vorad::Configuration {

PlayerConfigurationController::PlayerConfigurationController() { UpdateConfiguration(); }

// Appends to the sets already there, so a redraw has to go through RefreshConfiguration, which
// clears the earlier state first.
void PlayerConfigurationController::UpdateConfiguration() {
    const auto* parameters = Global::ConfigurationParameters();
    if (!parameters) return;
    const int countSets = parameters->CountSets();
    bool shortSet = false;
    for (int s = 0; s < countSets; ++s) {
        PlayerConfigurationSet set;
        const int countPerks = parameters->CountPerks();
        for (int p = 0; p < countPerks; ++p) {
            const int id = GetRandomPerk(set.PerkList());
            // Ends this set only. The next one starts with an empty exclusion list, so a perk
            // barred here as a repeat may still be eligible there.
            if (id == 0) {
                shortSet = true;
                break;
            }
            set.AddPerk(id);
            ++perkNumber;
        }
        // A short set is still added, even an empty one, so the number of sets stays at countSets.
        selectedPlayerConfiguration.AddSet(std::move(set));
    }
    if (shortSet)
        Platform::Log::Warning("the perk catalogue ran out of eligible perks: some of the ", countSets,
                               " perk choices offer fewer than ", parameters->CountPerks(), " perks");
}

// The drop counts must be cleared along with the sets, or perks from the previous draw would still
// use up their limits.
void PlayerConfigurationController::RefreshConfiguration() {
    selectedPlayerConfiguration.ClearList();
    generatedPerks.clear();
    perkNumber = 0;
    UpdateConfiguration();
}

// Replaces the current sets as a whole; generatedPerks and perkNumber are left as they were.
void PlayerConfigurationController::AddConfiguration(PlayerConfiguration configuration) {
    selectedPlayerConfiguration = std::move(configuration);
}

int PlayerConfigurationController::GetRandomPerk(const std::vector<int>& excluded) {
    const auto* bank = Global::PerkBank();
    if (!bank) return 0;
    std::vector<PerkConfig*> candidates;
    std::vector<int> weights;
    for (const auto& entry : bank->Items()) {
        if (!entry || !entry->IsEnabled()) continue;
        if (std::find(excluded.begin(), excluded.end(), entry->ID()) != excluded.end()) continue;
        // With a limit of 2, a perk drawn for two sets has a count of 2 and is skipped from then
        // on.
        const auto drawn = std::count(generatedPerks.begin(), generatedPerks.end(), entry.get());
        if (drawn >= entry->NumberOfDropsPerGame()) continue;
        if (!CheckConditions(*entry)) continue;
        candidates.push_back(entry.get());
        // Both lists grow together, so weights[i] belongs to candidates[i].
        weights.push_back(entry->Weight());
    }
    PerkConfig* chosen = Extensions::GetRandom(candidates, std::span<const int>(weights));
    if (!chosen) return 0;
    // Being offered uses up a drop, whether or not the player picks the perk.
    generatedPerks.push_back(chosen);
    return chosen->ID();
}

// A single NotSelectedHero condition naming the current hero rules the perk out; SelectedHero
// conditions are passed over.
bool PlayerConfigurationController::CheckConditions(const PerkConfig& perk) const {
    const auto* progress = Global::PlayerProgress();
    const int selectedHero = progress ? progress->SelectedHeroID() : 0;
    for (const auto& condition : perk.PerkConditions())
        if (condition.Type() == EPerkConditionType::NotSelectedHero && condition.HeroID().ID() == selectedHero)
            return false;
    return true;
}

} // namespace Vorad::Configuration
