#include "platform/generator.h"

#include <algorithm>

namespace platform {

std::uint64_t Generator::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15U);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31);
}

std::uint64_t Generator::below(std::uint64_t bound) {
    std::uint64_t word = wordFor(bound);
    return takeDigit(word, bound);
}

std::uint64_t Generator::wordFor(std::uint64_t bound) {
    // The low word of word * bound is what is left once every digit has been taken.
    std::uint64_t word = next();
    if (word * bound >= bound) return word;
    // Reject the few words that would make some results more likely than others.
    const std::uint64_t threshold = (0 - bound) % bound;
    while (word * bound < threshold) word = next();
    return word;
}

std::uint64_t takeDigit(std::uint64_t& word, std::uint64_t bound) {
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(word) * bound;
    word = static_cast<std::uint64_t>(product);
    return static_cast<std::uint64_t>(product >> 64);
}

namespace {

// The forward swaps for entries first to first + count - 1, with all their draws read from one
// word. The loops run over the bound of each draw, i + 1: counting i instead leads GCC to carry
// the bound as a 128-bit number.
template <std::uint64_t count>
void swapBatch(Generator& generator, std::span<std::int64_t> values, std::uint64_t first,
               std::int64_t firstValue) {
    std::uint64_t product = 1;
    for (std::uint64_t bound = first + 1; bound <= first + count; ++bound) product *= bound;
    std::uint64_t word = generator.wordFor(product);
    for (std::uint64_t bound = first + 1; bound <= first + count; ++bound) {
        // Written inside out: no earlier swap has touched entry i, so it would still hold its
        // value in order and need not be filled first.
        const std::size_t i = bound - 1;
        const auto j = static_cast<std::size_t>(takeDigit(word, bound));
        values[i] = values[j];
        values[j] = firstValue + static_cast<std::int64_t>(i);
    }
}

}  // namespace

void drawPermutation(Generator& generator, std::span<std::int64_t> values,
                     std::int64_t firstValue) {
    // On a copy: the entries may alias the state's unsigned word, which would otherwise be stored
    // and reloaded around every swap, and the draws are most of what a run costs.
    Generator local = generator;
    // Six bounds up to 1625 have a product below 2^64, so they can share a word.
    constexpr std::size_t largestBoundOfSix = 1625;
    std::size_t first = 0;
    for (; first + 6 <= std::min(values.size(), largestBoundOfSix); first += 6) {
        swapBatch<6>(local, values, first, firstValue);
    }
    for (; first < values.size(); ++first) swapBatch<1>(local, values, first, firstValue);
    generator = local;
}

}  // namespace platform
