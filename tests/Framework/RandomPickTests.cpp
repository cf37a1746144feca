/*
 * Tests random picks from lists, chance rolls and integer and float ranges by drawing many times
 * and looking at the outcome. Proportions are compared with a tolerance, while hard rules, such as
 * never picking a zero weight, must hold on every draw. The fixture reseeds the generator before
 * each test, and Frequencies turns repeated draws into shares per value. The last test needs no
 * randomness and reads the ranges from JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Extensions.h"
#include "FloatRange.h"
#include "IntRange.h"
#include "Platform/AssetError.h"
#include "Platform/FieldReader.h"
#include "Platform/Random.h"

using namespace Vorad;

namespace {

// With 20000 draws the standard deviation of a share near one half is sqrt(0.25 / 20000), about
// 0.0035. The tolerance of 0.02 used below is more than five times that, so lowering this count
// makes the checks fragile.
constexpr int kDraws = 20000;

class RandomPicks : public ::testing::Test {
protected:
    // A fixed seed before each test makes draws from Platform::Random repeatable and independent
    // of which tests ran earlier.
    void SetUp() override { Platform::Random::Seed(12345); }

    // Frequency of each value over kDraws calls of draw().
    template <class F>
    static std::map<std::string, double> Frequencies(F draw) {
        // A value gets an entry only when it is drawn, so count() of 0 means never picked and
        // size() is the number of distinct values.
        std::map<std::string, double> counts;
        for (int i = 0; i < kDraws; ++i) counts[draw()] += 1.0 / kDraws;
        return counts;
    }
};

// Kept in sorted order, because a later test compares sorted picks with this list directly.
const std::vector<std::string> kAbc{"a", "b", "c"};

TEST_F(RandomPicks, UniformPickReachesEveryElementEvenly) {
    auto freq = Frequencies([] { return *Extensions::GetRandom(kAbc); });
    ASSERT_EQ(freq.size(), 3u);
    for (auto& [name, f] : freq) EXPECT_NEAR(f, 1.0 / 3, 0.02) << name;
}

TEST_F(RandomPicks, EmptyListsGiveNothing) {
    EXPECT_FALSE(Extensions::GetRandom(std::vector<std::string>{}).has_value());
    // Pointer elements use nullptr for nothing.
    EXPECT_EQ(Extensions::GetRandom(std::vector<int*>{}), nullptr);
    // An empty list gives an empty result, not three empty slots; padding applies only when there
    // is something to pick from.
    EXPECT_TRUE(Extensions::GetRandom(std::vector<int>{}, 3).empty());
    const int weights[] = {1, 2};
    // Usable weights do not help when there is no element to go with them.
    EXPECT_FALSE(Extensions::GetRandom(std::vector<int>{}, std::span<const int>(weights)).has_value());
}

TEST_F(RandomPicks, IntegerWeightsFollowTheirProportionsAndSkipZeros) {
    // The weights sum to 4, so "b" expects 3 / 4 and "c" 1 / 4, while "a" must not turn up even
    // once.
    const std::vector<int> weights{0, 3, 1};
    auto freq = Frequencies([&] { return *Extensions::GetRandom(kAbc, weights); });
    EXPECT_EQ(freq.count("a"), 0u);
    EXPECT_NEAR(freq["b"], 0.75, 0.02);
    EXPECT_NEAR(freq["c"], 0.25, 0.02);
}

TEST_F(RandomPicks, IntegerWeightsOfOneMakeEveryElementReachable) {
    // Catches an off-by-one in the cumulative ranges: [1, 1] must pick each once in a while.
    const std::vector<int> weights{1, 1, 1};
    auto freq = Frequencies([&] { return *Extensions::GetRandom(kAbc, weights); });
    ASSERT_EQ(freq.size(), 3u);
    for (auto& [name, f] : freq) EXPECT_NEAR(f, 1.0 / 3, 0.02) << name;
}

TEST_F(RandomPicks, WeightsThatCannotPickGiveNothing) {
    const std::vector<int> zeros{0, 0, 0};
    const std::vector<int> negatives{-5, 0, -1};
    // NaN is in here because it would spoil a plain running sum; like zero and negative weights,
    // it must leave nothing to pick.
    const std::vector<float> floatZeros{0.0f, -1.0f, std::nanf("")};
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(Extensions::GetRandom(kAbc, zeros).has_value());
        EXPECT_FALSE(Extensions::GetRandom(kAbc, negatives).has_value());
        EXPECT_FALSE(Extensions::GetRandom(kAbc, floatZeros).has_value());
    }
}

TEST_F(RandomPicks, NegativeIntegerWeightsCountAsZero) {
    // A negative weight must not shift the ranges of the elements after it.
    const std::vector<int> weights{-4, 1, 1};
    // With -4 counted as zero the total is 2, and "b" and "c" get one half each. Added as it
    // stands, it would make the total -2.
    auto freq = Frequencies([&] { return *Extensions::GetRandom(kAbc, weights); });
    EXPECT_EQ(freq.count("a"), 0u);
    EXPECT_NEAR(freq["b"], 0.5, 0.02);
    EXPECT_NEAR(freq["c"], 0.5, 0.02);
}

TEST_F(RandomPicks, ShortWeightsNeverPickPastTheirEnd) {
    const std::vector<int> weights{1, 1};
    // "c" has no weight of its own. An empty result becomes "none" and would pass as well; the
    // rule tested is only that "c" is never picked.
    for (int i = 0; i < 1000; ++i) EXPECT_NE(Extensions::GetRandom(kAbc, weights).value_or("none"), "c");
}

TEST_F(RandomPicks, FloatWeightsFollowTheirProportionsAndSkipZeros) {
    const std::vector<float> weights{0.0f, 0.3f, 0.1f};
    auto freq = Frequencies([&] { return *Extensions::GetRandom(kAbc, weights); });
    EXPECT_EQ(freq.count("a"), 0u);
    EXPECT_NEAR(freq["b"], 0.75, 0.02);
    EXPECT_NEAR(freq["c"], 0.25, 0.02);
}

TEST_F(RandomPicks, FloatWeightsAlwaysPickWhenTheyCan) {
    // The draw may land exactly on the sum; the last usable element must take it.
    const std::vector<float> weights{0.1f, 0.2f, 0.7f, 0.0f};
    const std::vector<std::string> list{"a", "b", "c", "d"};
    // The fallback is "d", so an empty result fails just like picking the element of zero weight.
    for (int i = 0; i < kDraws; ++i) ASSERT_NE(Extensions::GetRandom(list, weights).value_or("d"), "d");
}

TEST_F(RandomPicks, SeveralPicksNeverRepeatAndPadWithEmptySlots) {
    for (int round = 0; round < 50; ++round) {
        // Asking for 5 out of 3 gives a result of length 5: three picks first, then two empty
        // slots.
        auto picks = Extensions::GetRandom(kAbc, 5);
        ASSERT_EQ(picks.size(), 5u);
        std::vector<std::string> taken;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(picks[static_cast<size_t>(i)].has_value());
            taken.push_back(*picks[static_cast<size_t>(i)]);
        }
        // The order of the picks is random, so they are sorted before comparing. Equality with
        // kAbc then proves that each element was taken exactly once.
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, kAbc);
        EXPECT_FALSE(picks[3].has_value());
        EXPECT_FALSE(picks[4].has_value());
    }
}

TEST_F(RandomPicks, SeveralPicksTakeEachDuplicateOnce) {
    const std::vector<int> list{7, 7, 9};
    for (int round = 0; round < 50; ++round) {
        auto picks = Extensions::GetRandom(list, 3);
        std::vector<int> got;
        // An empty slot would become -1 and break the comparison. Both 7s must appear, since picks
        // are distinct by position and not by value.
        for (auto& p : picks) got.push_back(p.value_or(-1));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<int>{7, 7, 9}));
    }
}

TEST_F(RandomPicks, SeveralPicksOfPointersPadWithNull) {
    int a = 1, b = 2;
    const std::array<int*, 2> list{&a, &b};
    auto picks = Extensions::GetRandom(list, 3);
    ASSERT_EQ(picks.size(), 3u);
    // The pointers differ, so comparing them shows that no element was taken twice, whatever the
    // order.
    EXPECT_NE(picks[0], picks[1]);
    EXPECT_NE(picks[0], nullptr);
    EXPECT_NE(picks[1], nullptr);
    EXPECT_EQ(picks[2], nullptr);
    // A count of zero or below gives an empty result rather than an error.
    EXPECT_TRUE(Extensions::GetRandom(list, 0).empty());
    EXPECT_TRUE(Extensions::GetRandom(list, -2).empty());
}

TEST_F(RandomPicks, RollHitsWithItsChance) {
    int hits = 0;
    // The bool adds 0 or 1, so the sum is the number of hits.
    for (int i = 0; i < kDraws; ++i) hits += Extensions::Roll(0.25f);
    EXPECT_NEAR(hits / double(kDraws), 0.25, 0.02);
    for (int i = 0; i < 1000; ++i) {
        // A chance of 1 must hit on every draw, even at the top end of the generator's range, and
        // a negative one must never hit.
        EXPECT_TRUE(Extensions::Roll(1.0f));
        EXPECT_FALSE(Extensions::Roll(-0.01f));
    }
}

TEST_F(RandomPicks, IntRangeIncludesBothBounds) {
    const IntRange range{1, 3};
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[range.GetRandom()];
    // std::map keeps its keys sorted, so its first and last entries are the smallest and largest
    // values drawn.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 3);
}

TEST_F(RandomPicks, IntRangeDegenerateAndExtremeBounds) {
    const IntRange single{4, 4};
    // With min above max the result is min, here 5, not a value in between.
    const IntRange reversed{5, 2};
    // The upper bound is the largest int, so an exclusive bound computed as max + 1 in int would
    // overflow.
    const IntRange top{std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()};
    std::map<int, int> topSeen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(single.GetRandom(), 4);
        EXPECT_EQ(single.GetRandom(1.0f), 4);
        EXPECT_EQ(reversed.GetRandom(), 5);
        ++topSeen[top.GetRandom()];
    }
    EXPECT_EQ(topSeen.size(), 2u);
    EXPECT_EQ(topSeen.rbegin()->first, std::numeric_limits<int>::max());
}

TEST_F(RandomPicks, IntRangeWithCoefficientTruncatesTowardZero) {
    struct Case {
        IntRange range;
        float coefficient;
        int lo, hi; // expected inclusive bounds
    };
    // The exclusive upper bound is max * coefficient + 1, truncated: 5 * 1.5 + 1 = 8.5 gives 8, so
    // 7 is the largest draw. For -1 it is -1.5 + 1 = -0.5, which truncates to 0 and leaves -1.
    const Case cases[] = {
        {{2, 5}, 1.5f, 3, 7},     // [3, trunc(8.5)) = [3, 8)
        {{-3, -1}, 1.5f, -4, -1}, // [trunc(-4.5), trunc(-0.5)) = [-4, 0); floor would give -5
        {{10, 10}, 0.0f, 0, 0},   // [0, 1)
    };
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) ++seen[c.range.GetRandom(c.coefficient)];
        EXPECT_EQ(seen.begin()->first, c.lo) << c.range.min << ".." << c.range.max << " x" << c.coefficient;
        EXPECT_EQ(seen.rbegin()->first, c.hi) << c.range.min << ".." << c.range.max << " x" << c.coefficient;
    }
}

TEST_F(RandomPicks, FloatRangeStaysWithinItsBounds) {
    const FloatRange range{-1.5f, 2.5f};
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lo = 10, hi = -10;
    for (int i = 0; i < kDraws; ++i) {
        const float v = range.GetRandom();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, -1.5f);
    EXPECT_LE(hi, 2.5f);
    // The draws must also spread: coming within 0.1 of each end of a range 4 wide is practically
    // certain in 20000 draws.
    EXPECT_LT(lo, -1.4f);
    EXPECT_GT(hi, 2.4f);
    EXPECT_EQ((FloatRange{3.0f, 3.0f}.GetRandom()), 3.0f);
}

TEST(Ranges, ReadFromAssetsAndRejectMistakes) {
    Platform::ReadContext ctx{"Parameters/Test.json"};
    IntRange ints;
    Platform::JsonRead<IntRange>::Read(nlohmann::json::parse(R"({"min": 2, "max": 7})"), ints, ctx, "/range");
    EXPECT_EQ(ints, (IntRange{2, 7}));
    FloatRange floats;
    Platform::JsonRead<FloatRange>::Read(nlohmann::json::parse(R"({"min": 0.5, "max": 1})"), floats, ctx, "/r");
    EXPECT_EQ(floats, (FloatRange{0.5f, 1.0f}));

    // In turn: a missing key, an unknown extra key, and a fraction where an integer is required.
    for (const char* bad : {R"({"min": 2})", R"({"min": 2, "max": 3, "mx": 4})", R"({"min": 2.5, "max": 3})"})
        EXPECT_THROW(Platform::JsonRead<IntRange>::Read(nlohmann::json::parse(bad), ints, ctx, "/range"),
                     Platform::AssetError)
            << bad;
}

} // namespace
