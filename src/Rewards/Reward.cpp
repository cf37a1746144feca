/*
 * Decides when two rewards are of one kind, and checks the fields of a reward read from an asset.
 */
#include "Rewards/Reward.h"

namespace Vorad::Rewards {

bool Reward::IsSame(const Reward& other) const {
    if (Type != other.Type) return false;
    // Two HeroExperience rewards match whatever their Currency holds; Soft and Hard currency
    // rewards do not.
    return Type != ERewardType::Currency || Currency == other.Currency;
}

void Reward::Serialize(Platform::FieldReader& r) {
    r("Type", Type)("Amount", Amount);
    r.Optional("Currency", Currency).Optional("DisableConverting", DisableConverting);
    if (Type < ERewardType::Currency || Type > ERewardType::HeroExperience)
        r.FailAt(r.ChildPath("Type"), "must be Currency, BattlePassExperience or HeroExperience (0 to 2)");
    // Checked for each type, even where the currency is ignored.
    if (Currency < Progress::ECurrencyType::Soft || Currency > Progress::ECurrencyType::Hard)
        r.FailAt(r.ChildPath("Currency"), "must be 0 (Soft) or 1 (Hard)");
    if (Amount < 0) r.FailAt(r.ChildPath("Amount"), "must not be negative");
}

} // namespace Vorad::Rewards
