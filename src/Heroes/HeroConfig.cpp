/*
 * Reads one hero of the catalogue, with an optional nested skill, and then checks its id, champion
 * and rarity. The base class goes first because it supplies the id that is checked at the end.
 */
#include "Heroes/HeroConfig.h"

namespace Vorad::Heroes {

void HeroConfig::Serialize(Platform::FieldReader& r) {
    DataBankItem::Serialize(r);
    r("isEnabled", isEnabled)("playerActorID", playerActorID)("heroName", heroName)("description", description);
    r("rarity", rarity);
    r.Consume("mainSkill");
    // Drops the skill of an earlier read; a missing key and an explicit null both leave the hero
    // without one.
    mainSkill.reset();
    if (r.Has("mainSkill") && !r.Node().at("mainSkill").is_null()) {
        auto skill = std::make_shared<Skills::SkillConfig>();
        Platform::JsonRead<Skills::SkillConfig>::Read(r.Node().at("mainSkill"), *skill, r.Context(),
                                                      r.ChildPath("mainSkill"));
        // Stored only once fully read, so an exception during the read leaves no half-filled
        // skill.
        mainSkill = std::move(skill);
    }
    if (id <= 0) r.FailAt(r.ChildPath("id"), "a hero id must be greater than 0");
    if (!playerActorID.IsValid()) r.FailAt(r.ChildPath("playerActorID"), "must name a champion (id greater than 0)");
    if (rarity < EHeroRarity::Rare || rarity > EHeroRarity::Legendary)
        r.FailAt(r.ChildPath("rarity"), "must be Rare, Epic or Legendary (0 to 2)");
}

} // namespace Vorad::Heroes
