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
    EXPECT_NEAR(lowHalf, draws / 2.0, draws / 100.0);

    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) ++counts[generator.below(3)];
    for (const int count : counts) EXPECT_NEAR(count, 10000, 300);
}

TEST(Generator, DigitsOfOneWordAgreeWithOneDrawBelowTheirProduct) {
    // The digits are the mixed-radix reading of a single draw below the product, rejection
    // included; the last pair rejects a quarter of all words.
    const std::vector<std::vector<std::uint64_t>> boundLists = {
        {1, 2, 3, 4, 5, 6},
        {1019, 1020, 1021, 1022, 1023, 1024},
        {3, std::uint64_t{1} << 62},
    };
    for (const auto& bounds : boundLists) {
        std::uint64_t product = 1;
        for (const auto bound : bounds) product *= bound;
        for (std::int64_t seed = 0; seed < 2000; ++seed) {
            Generator batched(seed);
            std::uint64_t word = batched.wordFor(product);
            std::uint64_t reading = 0;
            for (const auto bound : bounds) {
                const std::uint64_t digit = platform::takeDigit(word, bound);
                ASSERT_LT(digit, bound);
                reading = reading * bound + digit;
            }
            Generator single(seed);
            ASSERT_EQ(reading, single.below(product)) << seed;
            ASSERT_EQ(batched.next(), single.next()) << seed;  // both took as many words
        }
    }
}

TEST(DrawPermutation, EverySeedGivesAPermutation) {
    // Sizes around six (the draws come six to a word) and past 1625 (where they stop doing so).
    std::vector<std::int64_t> seeds = {-1, maxSeed, minSeed};
    for (std::int64_t s = 0; s < 100; ++s) seeds.push_back(s);
    for (const auto seed : seeds) {
        Generator generator(seed);
        for (const std::size_t size : {0, 1, 5, 6, 7, 12, 15, 1024, 1700}) {
            std::vector<std::int64_t> values(size, -1);
            drawPermutation(generator, values, 1);
            std::sort(values.begin(), values.end());
            std::vector<std::int64_t> expected(size);
            std::iota(expected.begin(), expected.end(), 1);
            ASSERT_EQ(values, expected) << seed << " " << size;
        }
    }
}

TEST(DrawPermutation, EveryValueReachesEveryPlaceEvenly) {
    // Seven entries: one word serves the first six draws, its own word the seventh.
    constexpr int size = 7;
    constexpr int draws = 70000;
    std::array<std::array<int, size>, size> counts{};
    Generator generator(3);
    for (int n = 0; n < draws; ++n) {
        std::array<std::int64_t, size> values{};
        drawPermutation(generator, values);
        for (int place = 0; place < size; ++place) ++counts[place][values[place]];
    }
    for (const auto& place : counts) {
        for (const int count : place) EXPECT_NEAR(count, double{draws} / size, 400);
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
