/*
 * Checks that the random source repeats its sequence after a reset or an equal seed, and that its
 * ranges keep their bounds. Integer ranges exclude the maximum; float ranges may return either end
 * and accept their bounds in reverse order.
 */
#include "host/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "EngineFixture.h"

namespace host::testing {
namespace {

using RandomTest = EngineTest;

std::vector<int> Draw(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000000));
    return out;
}

TEST_F(RandomTest, EveryResetAndEverySeedGivesTheSameSequence) {
    const auto first = Draw(20);
    Engine::ResetForTests();
    EXPECT_EQ(Draw(20), first) << "tests draw the same numbers each run";
    Random::InitState(7);
    const auto seven = Draw(20);
    EXPECT_NE(seven, first);
    Random::InitState(7);
    EXPECT_EQ(Draw(20), seven);
    Random::InitState(0);
    const auto zero = Draw(20);
    // Compares against twenty copies of the first draw, so one differing number is enough to pass.
    EXPECT_NE(zero, std::vector<int>(20, zero[0])) << "seed 0 still moves";
}

TEST_F(RandomTest, IntegerRangeExcludesItsMaximumAndReachesEveryValue) {
    // A random integer from 1 to 3; an index into a list of 36 (the state string's draw).
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[Random::Range(1, 4)];
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 3);
    // An even spread gives about 1000 draws per value, so 800 leaves room for chance.
    for (const auto& [value, n] : counts) EXPECT_GT(n, 800) << value;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(0, 36 * 10000);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 360000);
    }
    // A range with no room in it returns its minimum, even when the maximum lies below: 5 to 2
    // gives 5.
    const struct {
        int min, max, expected;
    } empty[] = {{5, 5, 5}, {5, 2, 5}, {-3, -3, -3}};
    for (const auto& c : empty) EXPECT_EQ(Random::Range(c.min, c.max), c.expected) << c.min << ".." << c.max;
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 4294967295, does not fit in an int.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(Random::Range(-2, -1), -2);
}

TEST_F(RandomTest, FloatRangeStaysWithinBothBoundsInEitherOrder) {
    // Both start outside the drawn range on the far side, so the first draw replaces them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(0.298f, 0.7f);
        ASSERT_GE(v, 0.298f);
        ASSERT_LE(v, 0.7f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::Range(2.0f, -2.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 2.0f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_LT(lo, 0.31f) << "the draws spread over the range";
    EXPECT_GT(hi, 0.69f);
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

}  // namespace
}  // namespace host::testing
