/*
 * Reads one catalogue entry and refuses it when its id, pickup template or parameters are
 * unusable.
 */
#include "Runes/RuneConfig.h"

namespace Vorad::Runes {

void RuneConfig::Serialize(Platform::FieldReader& r) {
    // The inherited fields come first; id, checked below, is not declared in this class.
    DataBankItem::Serialize(r);
    r.Optional("isEnabled", isEnabled).Optional("runeName", runeName);
    r("prefab", prefab).Optional("description", description).Optional("icon", icon);
    r("runeParameters", runeParameters);
    if (id <= 0) r.FailAt(r.ChildPath("id"), "a rune id must be greater than 0");
    if (prefab.Empty()) r.FailAt(r.ChildPath("prefab"), "a rune needs a pickup template");
    if (!runeParameters) r.FailAt(r.ChildPath("runeParameters"), "a rune needs parameters (with a \"$type\")");
}

} // namespace Vorad::Runes
