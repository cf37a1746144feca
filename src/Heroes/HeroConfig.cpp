#include "Heroes/HeroConfig.h"

namespace Vorad::Heroes {

void HeroConfig::Serialize(Platform::FieldReader& r) {
    DataBankItem::Serialize(r);
    r("isEnabled", isEnabled)("playerActorID", playerActorID)("heroName", heroName)("description", description);
    r("rarity", rarity);
    if (id <= 0) r.FailAt(r.ChildPath("id"), "a hero id must be greater than 0");
    if (!playerActorID.IsValid()) r.FailAt(r.ChildPath("playerActorID"), "must name a champion (id greater than 0)");
    if (rarity < EHeroRarity::Rare || rarity > EHeroRarity::Legendary)
        r.FailAt(r.ChildPath("rarity"), "must be Rare, Epic or Legendary (0 to 2)");
}

} // namespace Vorad::Heroes
