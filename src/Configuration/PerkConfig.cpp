/*
 * Loads one catalogue entry, reading its fields first and then checking the values the draw and
 * the buff creation depend on.
 */
#include "Configuration/PerkConfig.h"

namespace Vorad::Configuration {

void PerkConfig::Serialize(Platform::FieldReader& r) {
    // The inherited part goes first because the id is checked below.
    DataBankItem::Serialize(r);
    r("isEnabled", isEnabled)("perkName", perkName)("description", description);
    r.Optional("icon", icon);
    r("weight", weight)("numberOfDropsPerGame", numberOfDropsPerGame);
    r.Optional("perkConditions", perkConditions);
    r("perkParameters", perkParameters);
    if (id <= 0) r.FailAt(r.ChildPath("id"), "a perk id must be greater than 0 (0 means no perk)");
    if (perkName.empty()) r.FailAt(r.ChildPath("perkName"), "a perk needs a title key");
    if (weight < 0) r.FailAt(r.ChildPath("weight"), "a draw weight must not be negative");
    // Zero is accepted and keeps the perk out of the draw, since a count of 0 drawn already
    // reaches the limit.
    if (numberOfDropsPerGame < 0) r.FailAt(r.ChildPath("numberOfDropsPerGame"), "must not be negative");
    if (!perkParameters) r.FailAt(r.ChildPath("perkParameters"), "a perk needs parameters (with a \"$type\")");
}

} // namespace Vorad::Configuration
