/*
 * Forwards perk lookups to the global catalogue, sparing callers the check that one is loaded.
 */
#include "Configuration/ConfigurationHelper.h"

#include "Configuration/PerkBank.h"
#include "Global.h"

namespace Vorad::Configuration {

PerkConfig* ConfigurationHelper::GetPerk(int perkID) {
    PerkBank* bank = Global::PerkBank();
    return bank ? bank->GetItem(perkID) : nullptr;
}

} // namespace Vorad::Configuration
