/*
 * Reads a list of pairs from an asset, then answers lookups by walking it from the front, so the
 * order of the pairs decides between duplicates.
 */
#include "Rewards/RewardContentsConfig.h"

#include "Rewards/Reward.h"

namespace Vorad::Rewards {

void RewardContentsConfig::RewardsPair::Serialize(Platform::FieldReader& r) {
    r("rewardType", rewardType).Optional("currency", currency)("rewardContentUI", rewardContentUI);
    if (rewardType < ERewardType::Currency || rewardType > ERewardType::HeroExperience)
        r.FailAt(r.ChildPath("rewardType"), "must be Currency, BattlePassExperience or HeroExperience (0 to 2)");
    if (currency < Progress::ECurrencyType::Soft || currency > Progress::ECurrencyType::Hard)
        r.FailAt(r.ChildPath("currency"), "must be 0 (Soft) or 1 (Hard)");
    if (rewardContentUI.Empty()) r.FailAt(r.ChildPath("rewardContentUI"), "needs a widget template");
}

// The result points into rewardsPairs, so it holds only until that vector changes or the config
// goes.
const Platform::AssetPath* RewardContentsConfig::GetRewardContentUI(const Reward& reward) const {
    for (const RewardsPair& pair : rewardsPairs) {
        if (pair.rewardType != reward.Type) continue;
        // A Hard reward passes over a Soft pair, while a HeroExperience reward takes its pair
        // whatever currency that names.
        if (reward.Type == ERewardType::Currency && pair.currency != reward.Currency) continue;
        return &pair.rewardContentUI;
    }
    return nullptr;
}

void RewardContentsConfig::Serialize(Platform::FieldReader& r) { r("rewardsPairs", rewardsPairs); }

} // namespace Vorad::Rewards
