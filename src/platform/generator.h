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

private:
    std::uint64_t state_;
};

// Fills values with a random permutation of 0..size-1 by the forward swap method: starting from
// the identity, for each i, the first included, swap entries i and j with j uniform in 0..i.
void drawPermutation(Generator& generator, std::span<std::int64_t> values);

}  // namespace platform
