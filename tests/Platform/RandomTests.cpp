/*
 * Seeds the shared Random generator and checks its sequences, ranges and averages. Its state is
 * global, so every test seeds before drawing.
 */
#include <climits>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/Random.h"

using namespace Platform;

namespace {

// Reseeds on each call, so two calls can be compared whichever one EXPECT_EQ evaluates first.
std::vector<uint64_t> Draw(uint64_t seed, int n) {
    Random::Seed(seed);
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::NextU64());
    return out;
}

TEST(PlatformRandom, OneSeedGivesOneSequence) {
    EXPECT_EQ(Draw(42, 100), Draw(42, 100));
    EXPECT_NE(Draw(42, 100), Draw(43, 100));
    Random::Seed(9);
    EXPECT_EQ(Random::CurrentSeed(), 9u);
}

TEST(PlatformRandom, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    Random::Seed(1);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 60000; ++i) {
        const int v = Random::Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        // The asserts above keep v + 2 within 0..5; 60000 draws over six values give 10000 each.
        ++counts[static_cast<size_t>(v + 2)];
    }
    // Roughly even: each value within 5% of its share.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);

    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range yields its first argument.
    EXPECT_EQ(Random::Range(7, 3), 7);
    for (int i = 0; i < 1000; ++i) {
        // This span is 2^32 - 1, too wide for int arithmetic.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(PlatformRandom, FloatsStayInTheirClosedRange) {
    Random::Seed(2);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = Random::Range(-3.0f, -1.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, -1.0f);
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

} // namespace
