/*
 * Reads one draw condition and checks that its type and hero fit together.
 */
#include "Configuration/PerkCondition.h"

namespace Vorad::Configuration {

void PerkCondition::Serialize(Platform::FieldReader& r) {
    r("type", type);
    r.Optional("hero", hero).Optional("requiredSkill", requiredSkill);
    if (type < EPerkConditionType::SelectedHero || type > EPerkConditionType::NotSelectedHero)
        r.FailAt(r.ChildPath("type"), "must be SelectedHero or NotSelectedHero (0 or 1)");
    // Both accepted types, 0 and 1, are hero conditions, so hero is needed despite being read as
    // optional.
    if (isHeroCondition() && !hero.IsValid()) r.FailAt(r.ChildPath("hero"), "a hero condition must name a hero");
}

} // namespace Vorad::Configuration
