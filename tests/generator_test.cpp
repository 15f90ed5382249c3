#include "platform/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <vector>

namespace {

using platform::drawPermutation;
using platform::Generator;

constexpr auto maxSeed = std::numeric_limits<std::int64_t>::max();
constexpr auto minSeed = std::numeric_limits<std::int64_t>::min();

TEST(Generator, MatchesPublishedSplitMix64Outputs) {
    Generator generator(0);
    EXPECT_EQ(generator.next(), 0xE220A8397B1DCDAFU);
    EXPECT_EQ(generator.next(), 0x6E789E6AA1B965F4U);
    EXPECT_EQ(generator.next(), 0x06C45D188009454FU);
}

TEST(Generator, SameSeedSameSequence) {
    for (const std::int64_t seed : {std::int64_t{0}, std::int64_t{-1}, maxSeed, minSeed}) {
        Generator first(seed);
        Generator second(seed);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(first.next(), second.next());
    }
    EXPECT_NE(Generator(0).next(), Generator(1).next());
}

TEST(Generator, BelowStaysInRange) {
    Generator generator(7);
    const std::uint64_t bounds[] = {
        1, 2, 3, 15, 1024, (std::uint64_t{1} << 63) + 1, std::numeric_limits<std::uint64_t>::max()};
    for (const auto bound : bounds) {
        for (int i = 0; i < 1000; ++i) ASSERT_LT(generator.below(bound), bound);
    }
}

TEST(Generator, BelowOneStillTakesADraw) {
    // Every i of the swap loop draws, the first included, so the sequence after it is fixed.
    Generator drawn(5);
    EXPECT_EQ(drawn.below(1), 0U);
    Generator reference(5);
    reference.next();
    EXPECT_EQ(drawn.next(), reference.next());
}

TEST(Generator, BelowIsEvenlySpread) {
    // A bound just over two thirds of 2^64 is where a plain modulo would favour low results 2:1.
    Generator generator(11);
    const std::uint64_t bound = std::numeric_limits<std::uint64_t>::max() / 3 * 2;
    int lowHalf = 0;
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) lowHalf += generator.below(bound) < bound / 2 ? 1 : 0;
    EXPECT_NEAR(lowHalf, draws / 2, draws / 100);

    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) ++counts[generator.below(3)];
    for (const int count : counts) EXPECT_NEAR(count, 10000, 300);
}

TEST(DrawPermutation, EverySeedGivesAPermutation) {
    std::vector<std::int64_t> seeds = {-1, maxSeed, minSeed};
    for (std::int64_t s = 0; s < 500; ++s) seeds.push_back(s);
    std::vector<std::int64_t> identity(1024);
    std::iota(identity.begin(), identity.end(), 0);
    for (const auto seed : seeds) {
        Generator generator(seed);
        for (const std::size_t size : {std::size_t{15}, std::size_t{1024}}) {
            std::vector<std::int64_t> values(size, -1);
            drawPermutation(generator, values);
            std::sort(values.begin(), values.end());
            ASSERT_TRUE(std::equal(values.begin(), values.end(), identity.begin())) << seed;
        }
    }
}

TEST(DrawPermutation, ForwardSwapOrder) {
    // The draw made for i swaps entries i and j, so a two-entry permutation is fixed by the second
    // draw alone: below(2) == 0 swaps, 1 keeps the order.
    for (std::int64_t seed = 0; seed < 20; ++seed) {
        Generator reference(seed);
        reference.below(1);
        const bool swapped = reference.below(2) == 0;
        Generator generator(seed);
        std::array<std::int64_t, 2> values{};
        drawPermutation(generator, values);
        EXPECT_EQ(values[0], swapped ? 1 : 0);
    }
}

}  // namespace
