// Our own generator and bounded draw: the standard library fixes neither the algorithm of
// uniform_int_distribution nor of shuffle, and every build must draw the same tiles for a seed.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// SplitMix64 (Steele, Lea and Flood, 2014): one 64-bit word of state, full period.
class Generator {
public:
    explicit Generator(std::int64_t seed) : state_(static_cast<std::uint64_t>(seed)) {}

    std::uint64_t next();

    // Uniform in 0..bound-1 without modulo bias (Lemire, 2019). bound must be at least 1.
    std::uint64_t below(std::uint64_t bound);

    // The next word of the sequence that Lemire's method accepts for bound, so that takeDigit of
    // it below bound is uniform. bound may be the product of several bounds, whose digits are then
    // uniform and independent (Brackett-Rozinsky and Lemire, 2024): one word serves them all.
    std::uint64_t wordFor(std::uint64_t bound);

private:
    std::uint64_t state_;
};

// The high word of word * bound, in 0..bound-1; word keeps the low word for the next digit.
std::uint64_t takeDigit(std::uint64_t& word, std::uint64_t bound);

// Fills values with a random permutation of firstValue..firstValue+size-1 by the forward swap
// method: starting from the values in order, for each i, the first included, swap entries i and j
// with j uniform in 0..i. Which values it permutes changes no swap.
void drawPermutation(Generator& generator, std::span<std::int64_t> values,
                     std::int64_t firstValue = 0);

}  // namespace platform
