/*
 * Loads one lobby feature from its asset entry and rejects an unknown type or an empty name; the
 * icon may be left out.
 */
#include "MetaSystems/MetaSystemInfo.h"

namespace Vorad::MetaSystems {

void MetaSystemInfo::Serialize(Platform::FieldReader& r) {
    r("type", type)("levelToUnlock", levelToUnlock)("name", name).Optional("icon", icon);
    if (type != EMetaSystemType::DailyRewards) r.FailAt(r.ChildPath("type"), "unknown feature (DailyRewards is 0)");
    if (name.empty()) r.FailAt(r.ChildPath("name"), "needs the localization key of the feature's name");
}

} // namespace Vorad::MetaSystems
