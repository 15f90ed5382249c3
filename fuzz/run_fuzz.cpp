// A whole run on any argument list: it never fails, and what it prints follows from the seed it
// takes. The first eight bytes are the clock reading; the rest, split at NUL bytes, the entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "puzzle.h"
#include "recording_console.h"
#include "reference_decimal.h"

namespace {

puzzle::Arguments splitAtNul(std::string_view rest) {
    puzzle::Arguments entries;
    if (rest.empty()) return entries;
    for (;;) {
        const std::size_t end = rest.find('\0');
        entries.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) return entries;
        rest.remove_prefix(end + 1);
    }
}

// Even exactly when the number of inversions is: a permutation of n values with c cycles is made
// of n - c exchanges.
bool evenArrangement(const puzzle::Tiles& tiles) {
    std::vector<bool> seen(tiles.size() + 1, false);
    std::size_t cycles = 0;
    for (std::int64_t start = 1; start <= static_cast<std::int64_t>(tiles.size()); ++start) {
        if (seen[static_cast<std::size_t>(start)]) continue;
        ++cycles;
        for (std::int64_t v = start; !seen[static_cast<std::size_t>(v)];
             v = tiles[static_cast<std::size_t>(v - 1)]) {
            seen[static_cast<std::size_t>(v)] = true;
        }
    }
    return (tiles.size() - cycles) % 2 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int64_t clock = 0;
    std::memcpy(&clock, data, std::min(size, sizeof clock));
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const puzzle::Arguments arguments = splitAtNul(input.substr(std::min(size, sizeof clock)));

    RecordingConsole console;
    puzzle::runPuzzle(console, arguments, [clock] { return clock; });
    const std::vector<std::string>& writes = console.writes;

    check(writes.size() >= 3 && writes.size() <= 9, "a run makes 3 to 9 writes");
    check(writes[0] == ".:[ Welcome to Brimcastle Reverse Puzzle ]:.\n", "first banner line");
    check(writes[1] == "Send solving problem name as flag to complete the task.\n",
          "second banner line");

    // The tiles that the seed the run would choose draws; the check is on what the run does
    // with them.
    const std::int64_t seed = arguments.size() > 15 ? referenceDecimal(arguments[15]).value : clock;
    puzzle::Tiles tiles{};
    puzzle::Pool pool{};
    puzzle::drawTilesAndPool(seed, tiles, pool);
    puzzle::Tiles sorted = tiles;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        check(sorted[i] == static_cast<std::int64_t>(i) + 1, "the tiles hold 1 to 15 once each");
        check(pool[i] == tiles[i], "the pool starts with the tiles");
    }
    const bool even = evenArrangement(tiles);
    check(writes.back() == (even ? "Result: OK\n" : "Result: FAIL\n"),
          "the verdict agrees with the parity of the tiles");

    std::vector<std::string> middle;
    if (arguments.size() > 201 && even && tiles[6] >= 10 && tiles[6] <= 13 &&
        tiles[7] == tiles[6] - 1 && tiles[8] == tiles[6] + 1) {
        middle.emplace_back("0x43 0x34 0x52\n");
    }
    if (arguments.size() > 2) {
        const __int128 a = referenceDecimal(arguments[1]).value;
        const __int128 b = referenceDecimal(arguments[2]).value;
        if (0 < a && a < b && b < 1024 && b - a < 5) {
            for (auto i = static_cast<std::size_t>(a - 1); i + 1 < b; ++i) {
                middle.push_back(std::to_string(pool[i]) + " ");
            }
            middle.emplace_back("\n");
        }
    }
    check(std::equal(writes.begin() + 2, writes.end() - 1, middle.begin(), middle.end()),
          "the extra line and the range line come as their conditions say");
    return 0;
}
