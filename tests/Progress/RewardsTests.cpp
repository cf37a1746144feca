/*
 * Checks how rewards are compared, merged, matched to a display template, read from JSON and
 * finally handed to the player. The first group of tests works on plain values built by small
 * factories and needs no player record. The second group runs on the economy fixture with small
 * hero levels, passes rewards to Receive and then looks at the wallet, hero experience, raised
 * events and saved state. Its event recorders are created before the call under test, so that they
 * are listening when it runs.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "EventBus.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/AssetError.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "Rewards/Reward.h"
#include "Rewards/RewardContentsConfig.h"
#include "Rewards/RewardExtensions.h"

using namespace Vorad;
using Vorad::Heroes::HeroesHelper;
using Vorad::Progress::CurrencyTypeExtensions;
using Vorad::Progress::ECurrencyType;
using Vorad::Rewards::ERewardType;
using Vorad::Rewards::Reward;
using Vorad::Rewards::RewardContentsConfig;
using Vorad::Rewards::RewardExtensions;

namespace {

// The currency is set for experience rewards too, so tests can vary it there and show that it is
// ignored.
Reward Make(ERewardType type, int amount, ECurrencyType currency = ECurrencyType::Soft) {
    Reward r;
    r.Type = type;
    r.Currency = currency;
    r.Amount = amount;
    return r;
}
Reward Coins(int amount, ECurrencyType currency = ECurrencyType::Soft) {
    return Make(ERewardType::Currency, amount, currency);
}

// Keeps list order, so a single comparison checks the count, the order and the sums of a merged
// list.
std::vector<int> Amounts(const std::vector<Reward>& rewards) {
    std::vector<int> out;
    for (auto& r : rewards) out.push_back(r.Amount);
    return out;
}

TEST(RewardsRecord, SameKindMeansSameTypeAndForCurrencyTheSameCurrency) {
    struct Case {
        Reward a, b;
        bool same;
    };
    // The first pair differs in amount, which must not matter. The two experience pairs differ in
    // currency and still count as the same kind. The last pair agrees in currency and amount, so
    // only the type can tell it apart.
    const Case cases[] = {
        {Coins(1), Coins(9), true},
        {Coins(1), Coins(1, ECurrencyType::Hard), false},
        {Make(ERewardType::HeroExperience, 1), Make(ERewardType::HeroExperience, 2, ECurrencyType::Hard), true},
        {Make(ERewardType::BattlePassExperience, 1, ECurrencyType::Hard), Make(ERewardType::BattlePassExperience, 1),
         true},
        {Coins(1), Make(ERewardType::HeroExperience, 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IsSame(c.b), c.same);
        // Asked the other way round as well, because the answer must not depend on which reward is
        // the receiver.
        EXPECT_EQ(c.b.IsSame(c.a), c.same);
    }
    // The answer follows the type and not the number: zero coins have an amount, five points of
    // experience do not.
    EXPECT_TRUE(Coins(0).HasAmount());
    EXPECT_FALSE(Make(ERewardType::HeroExperience, 5).HasAmount());
    EXPECT_FALSE(Make(ERewardType::BattlePassExperience, 5).HasAmount());
}

TEST(RewardsRecord, MergingSumsByKindInFirstOrderAndLeavesTheInputs) {
    std::vector<Reward> input = {Coins(10), Coins(5, ECurrencyType::Hard), Coins(7),
                                 Make(ERewardType::HeroExperience, 3)};
    // Only the first soft entry gets the flag. The entry of 7 that is folded into it does not, so
    // the merged flag shows that the first reward of a kind serves as the base.
    input[0].DisableConverting = true;
    const std::vector<Reward> merged = RewardExtensions::ConvertRewards(input);
    ASSERT_EQ(merged.size(), 3u);
    // The soft entries 10 and 7 add up to 17 in the first place, and the hard currency stays
    // second although the 7 comes after it.
    EXPECT_EQ(Amounts(merged), (std::vector<int>{17, 5, 3}));
    EXPECT_EQ(merged[0].Currency, ECurrencyType::Soft);
    EXPECT_EQ(merged[1].Currency, ECurrencyType::Hard);
    EXPECT_EQ(merged[2].Type, ERewardType::HeroExperience);
    EXPECT_TRUE(merged[0].DisableConverting) << "carried by the copy";
    // The sum is built on a copy, so the first input still holds 10 and not 17.
    EXPECT_EQ(Amounts(input), (std::vector<int>{10, 5, 7, 3}));

    EXPECT_TRUE(RewardExtensions::ConvertRewards({}).empty());
    const auto xp = RewardExtensions::ConvertRewards({Make(ERewardType::HeroExperience, 2, ECurrencyType::Soft),
                                                      Make(ERewardType::HeroExperience, 4, ECurrencyType::Hard)});
    EXPECT_EQ(Amounts(xp), std::vector<int>{6}) << "the currency of a non-currency reward is not compared";
    // Adding these two as plain ints would be signed overflow, which is undefined behaviour in
    // C++, so the merge has to stop at the limit.
    const auto huge = RewardExtensions::ConvertRewards({Coins(INT_MAX), Coins(INT_MAX)});
    EXPECT_EQ(Amounts(huge), std::vector<int>{INT_MAX}) << "clamped, not wrapped";
}

TEST(RewardsRecord, ADisplayTemplateIsTheFirstMatchingPair) {
    RewardContentsConfig config;
    auto pair = [](ERewardType type, ECurrencyType currency, const char* path) {
        RewardContentsConfig::RewardsPair p;
        p.rewardType = type;
        p.currency = currency;
        p.rewardContentUI.path = path;
        return p;
    };
    // With no pairs configured the result is null rather than some default template.
    EXPECT_EQ(config.GetRewardContentUI(Coins(1)), nullptr);
    // The order is part of the test. The hard currency pair comes first, so a look-up that ignored
    // currency would give soft coins the gems template. For experience the currency is ignored, so
    // the first of its two pairs hides the second.
    config.rewardsPairs = {pair(ERewardType::Currency, ECurrencyType::Hard, "UI/Gems"),
                           pair(ERewardType::Currency, ECurrencyType::Soft, "UI/Coins"),
                           pair(ERewardType::HeroExperience, ECurrencyType::Hard, "UI/Experience"),
                           pair(ERewardType::HeroExperience, ECurrencyType::Soft, "UI/SecondExperience")};
    struct Case {
        Reward reward;
        const char* path;
    };
    // The soft experience reward gets the template of the hard pair, since that one comes first.
    // Battle pass experience has no pair, which the null path stands for.
    const Case cases[] = {
        {Coins(1), "UI/Coins"},
        {Coins(1, ECurrencyType::Hard), "UI/Gems"},
        {Make(ERewardType::HeroExperience, 1, ECurrencyType::Soft), "UI/Experience"},
        {Make(ERewardType::BattlePassExperience, 1), nullptr},
    };
    for (const Case& c : cases) {
        const Platform::AssetPath* found = config.GetRewardContentUI(c.reward);
        if (!c.path) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        // A fatal check, because the pointer is dereferenced right after it.
        ASSERT_NE(found, nullptr) << c.path;
        EXPECT_EQ(found->path, c.path);
    }
}

TEST(RewardsRecord, AssetsNameTheKindAndRefuseWhatCannotBeGranted) {
    Platform::ReadContext ctx{"rewards.json"};
    Reward read;
    Platform::JsonRead<Reward>::Read(nlohmann::json::parse(R"({"Type": "HeroExperience", "Amount": 30})"), read, ctx,
                                     "");
    EXPECT_EQ(read.Type, ERewardType::HeroExperience);
    EXPECT_EQ(read.Amount, 30);
    EXPECT_FALSE(read.DisableConverting);
    // Enum fields may also be given as numbers; here 1 is read as the hard currency.
    Platform::JsonRead<Reward>::Read(nlohmann::json::parse(R"({"Type": 0, "Currency": 1, "Amount": 5})"), read, ctx,
                                     "");
    EXPECT_EQ(read.Currency, ECurrencyType::Hard);

    struct Case {
        const char* json;
        const char* place;
    };
    // Each entry breaks one field: an unknown type number, an unknown type name, an unknown
    // currency, a negative amount and a missing amount. A missing field is reported under the path
    // it would have had. Currency may be left out, as the last two entries and the first read
    // above do.
    const Case bad[] = {
        {R"({"Type": 3, "Amount": 1})", "/Type"},
        {R"({"Type": "Gold", "Amount": 1})", "/Type"},
        {R"({"Type": 0, "Currency": 2, "Amount": 1})", "/Currency"},
        {R"({"Type": 0, "Amount": -4})", "/Amount"},
        {R"({"Type": 0})", "/Amount"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.json);
        Reward fresh;
        // The exception is caught by hand because its JSON path is checked too, and a read that
        // returns normally has to count as a failure.
        try {
            Platform::JsonRead<Reward>::Read(nlohmann::json::parse(c.json), fresh, ctx, "");
            ADD_FAILURE() << "accepted";
        } catch (const Platform::AssetError& e) {
            EXPECT_EQ(e.JsonPath(), c.place);
        }
    }
}

class RewardsReceive : public EconomyFixture {
protected:
    RewardsReceive() { UseSmallLevels(); }
};

TEST_F(RewardsReceive, CurrencyGoesToTheWalletAndExperienceToTheSelectedHero) {
    // Unlocking is needed here, since experience for a locked hero is dropped.
    HeroesHelper::Unlock(1);
    HeroesHelper::Select(1);
    Raised<ECurrencyType> coins(EventBus::CurrencyAmountChanged);
    Raised<int> levelUps(EventBus::HeroLevelIncreased);
    // Receive does not merge the list first: the soft rewards of 40 and 5 end up as 45 but raise
    // two separate events, with the hard one between them.
    RewardExtensions::Receive(std::vector<Reward>{Coins(40), Coins(2, ECurrencyType::Hard),
                                                  Make(ERewardType::HeroExperience, 150), Coins(5)});
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft), 45);
    EXPECT_EQ(CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard), 2);
    EXPECT_EQ(coins.args, (std::vector<ECurrencyType>{ECurrencyType::Soft, ECurrencyType::Hard, ECurrencyType::Soft}))
        << "in list order";
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(1), 150);
    // Hero 3 is not selected here and must get no share.
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(3), 0);
    EXPECT_EQ(levelUps.args, std::vector<int>{1});
}

TEST_F(RewardsReceive, BattlePassExperienceMergesButGrantsNothing) {
    const auto merged = RewardExtensions::ConvertRewards(
        {Make(ERewardType::BattlePassExperience, 10), Make(ERewardType::BattlePassExperience, 15)});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].Amount, 25);
    Raised<ECurrencyType> coins(EventBus::CurrencyAmountChanged);
    RewardExtensions::Receive(merged);
    EXPECT_TRUE(coins.args.empty());
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(3), 0);
    // Stricter than checking for a zero balance: not even an empty currency entry may be created.
    EXPECT_TRUE(Record().CurrenciesData().currencyDatas.empty());
    EXPECT_FALSE(Saved());
}

TEST_F(RewardsReceive, ExperienceForALockedSelectedHeroIsDropped) {
    // Hero 2 is selected without being unlocked. The 500 points must not unlock it, must not be
    // stored on it and must not fall back to hero 3.
    HeroesHelper::Select(2);
    RewardExtensions::Receive(Make(ERewardType::HeroExperience, 500));
    EXPECT_FALSE(HeroesHelper::IsUnlocked(2));
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(2), 0);
    EXPECT_EQ(HeroesHelper::GetCurrentExperience(3), 0);
}

} // namespace
