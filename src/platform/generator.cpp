#include "platform/generator.h"

#include <utility>

namespace platform {

std::uint64_t Generator::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15U);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31);
}

std::uint64_t Generator::below(std::uint64_t bound) {
    __extension__ using Wide = unsigned __int128;
    Wide product = static_cast<Wide>(next()) * bound;
    auto low = static_cast<std::uint64_t>(product);
    if (low < bound) {
        // Reject the few low words that would make some results more likely than others.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            product = static_cast<Wide>(next()) * bound;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

void drawPermutation(Generator& generator, std::span<std::int64_t> values) {
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::int64_t>(i);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto j = static_cast<std::size_t>(generator.below(i + 1));
        std::swap(values[i], values[j]);
    }
}

}  // namespace platform
