/*
 * Checks the puzzle from single functions up to whole runs, comparing what reaches a
 * RecordingConsole with fixed expectations. The earlier tests cover the count, verdict, extra line
 * and pool range on tiles set by hand or by loop, without a draw. The later ones pin the draw
 * itself, then use drawTilesAndPool and finishRun as the reference for what runPuzzle must print.
 * A run goes banner, seed, draw, extra line, range, verdict; the seed is entry 15 or, when that is
 * missing, the clock.
 */
#include "puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "recording_console.h"

namespace {

using puzzle::Arguments;
using puzzle::Pool;
using puzzle::Tiles;

const std::string banner =
    ".:[ Welcome to Brimcastle Reverse Puzzle ]:.\n"
    "Send solving problem name as flag to complete the task.\n";
const std::string extraLine = "0x43 0x34 0x52\n";

// An argument list of count entries: the program's name, then the given entries, then "0"s.
Arguments argumentsOf(std::size_t count, std::vector<std::string> given = {}) {
    Arguments arguments{"reverse-puzzle"};
    for (auto& entry : given) arguments.push_back(std::move(entry));
    // The list now has at least count entries, so the next resize can only cut. A count of 5 with
    // "1" given yields the name, "1", "0", "0", "0"; a count of 1 yields the name alone.
    arguments.resize(std::max(count, arguments.size()), "0");
    arguments.resize(count);
    return arguments;
}

// Each value equals its position counted from 1 (pool[2] holds 3), so printed numbers show which
// places were read.
Pool positionPool() {
    Pool pool{};
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<std::int64_t>(i) + 1;
    return pool;
}

std::string extraLineFor(const Tiles& tiles, std::int64_t entryCount) {
    RecordingConsole console;
    // The last three arguments are the values the line shows in hex, in another order: 82 is 0x52,
    // 67 is 0x43 and 52 is 0x34, while the expected text runs 0x43 0x34 0x52.
    puzzle::printExtraLine(console, entryCount, puzzle::countInversions(tiles), tiles, 15, 82, 67,
                           52);
    // No write is fine and gives an empty text, which callers take as not printed. A line cut into
    // several writes must fail here, since the joined text would hide it.
    EXPECT_LE(console.writes.size(), 1U);
    return console.text();
}

// ---- Inversion count and verdict ----

struct Arrangement {
    Tiles tiles;
    // What countInversions must return: 16 more than the number of pairs out of order. Tiles in
    // order give 16, reversed ones 105 + 16 = 121.
    std::int64_t inversionCount;
    const char* verdict;
};

TEST(CountInversions, KnownArrangements) {
    const Arrangement cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 16, "Result: OK\n"},  // in order
        {{2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 17, "Result: FAIL\n"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14}, 17, "Result: FAIL\n"},
        {{2, 1, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 18, "Result: OK\n"},
        {{2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 18, "Result: OK\n"},
        {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1}, 30, "Result: OK\n"},
        {{15, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1}, 43, "Result: FAIL\n"},
        {{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 121, "Result: FAIL\n"},  // reversed
        {{13, 5, 3, 14, 11, 1, 4, 12, 8, 6, 9, 2, 10, 15, 7}, 67, "Result: FAIL\n"},
        {{15, 6, 5, 4, 1, 8, 10, 9, 11, 2, 13, 7, 3, 14, 12}, 60, "Result: OK\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.tiles));
        EXPECT_EQ(puzzle::countInversions(c.tiles), c.inversionCount);
        RecordingConsole console;
        // One entry is too few for the range, which needs three, and for the extra line, which
        // needs 202, so the verdict is the sole write. The last arrangement relies on this: its
        // tiles[6] to tiles[8] are 10, 9, 11 and its count is even.
        puzzle::finishRun(console, argumentsOf(1), c.tiles, positionPool());
        EXPECT_EQ(console.writes, std::vector<std::string>{c.verdict});
    }
}

// An exchange changes the count by an odd amount: the pair itself adds or removes 1, and each tile
// between them changes it by 0 or 2. The start counts 67; exchanging its first two tiles, 13 and
// 5, gives 66.
TEST(CountInversions, AnyExchangeFlipsTheVerdict) {
    const Tiles start{13, 5, 3, 14, 11, 1, 4, 12, 8, 6, 9, 2, 10, 15, 7};
    const bool startEven = puzzle::countInversions(start) % 2 == 0;
    for (std::size_t i = 0; i < start.size(); ++i) {
        for (std::size_t j = i + 1; j < start.size(); ++j) {
            Tiles swapped = start;
            std::swap(swapped[i], swapped[j]);
            EXPECT_NE(puzzle::countInversions(swapped) % 2 == 0, startEven) << i << ", " << j;
        }
    }
}

// ---- Extra line ----

struct ExtraCase {
    const char* what;
    Tiles tiles;
    // Passed straight to printExtraLine, so no argument list of this length has to be built.
    std::int64_t entryCount;
    bool printed;
};

// Some rejected cases begin 2, 1 to keep the count even, so that parity is not what rejects them:
// with tiles[6] at 14 the later tiles give 19 pairs out of order and the leading exchange makes
// 20. In the odd case the same exchange spoils an accepted arrangement. The product multiplies the
// differences from tiles[6]: 12, 9, 13 gives -3 * 1.
TEST(PrintExtraLine, EachTest) {
    const ExtraCase cases[] = {
        {"every test holds", {1, 2, 3, 4, 5, 6, 11, 10, 12, 7, 8, 9, 13, 14, 15}, 202, true},
        {"far more entries", {1, 2, 3, 4, 5, 6, 11, 10, 12, 7, 8, 9, 13, 14, 15}, 8192, true},
        {"201 entries are too few",
         {1, 2, 3, 4, 5, 6, 11, 10, 12, 7, 8, 9, 13, 14, 15},
         201,
         false},
        {"lowest triple", {1, 2, 3, 4, 5, 6, 10, 9, 11, 8, 7, 12, 13, 14, 15}, 202, true},
        {"highest triple", {1, 2, 3, 4, 5, 6, 13, 12, 14, 7, 8, 9, 10, 11, 15}, 202, true},
        {"odd count", {2, 1, 3, 4, 5, 6, 11, 10, 12, 7, 8, 9, 13, 14, 15}, 202, false},
        {"tiles[7] is 8", {1, 2, 3, 4, 5, 6, 9, 8, 10, 7, 11, 12, 13, 14, 15}, 202, false},
        {"tiles[6] is 14", {2, 1, 3, 4, 5, 6, 14, 13, 15, 7, 8, 9, 10, 11, 12}, 202, false},
        {"tiles[8] - tiles[6] is 2",
         {2, 1, 3, 4, 5, 6, 11, 10, 13, 7, 8, 9, 12, 14, 15},
         202,
         false},
        {"product is 2", {1, 2, 3, 4, 5, 6, 10, 12, 11, 7, 8, 9, 13, 14, 15}, 202, false},
        {"product is -3", {2, 1, 3, 4, 5, 6, 12, 9, 13, 7, 8, 10, 11, 14, 15}, 202, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(extraLineFor(c.tiles, c.entryCount), c.printed ? extraLine : "");
    }
}

TEST(PrintExtraLine, ExactlyTheAcceptedTriples) {
    // Every triple (tiles[6], tiles[7], tiles[8]) with the rest arranged to make the count even:
    // only (k, k - 1, k + 1) for k from 10 to 13 may print.
    std::set<std::vector<std::int64_t>> printing;
    for (std::int64_t x = 1; x <= 15; ++x) {
        for (std::int64_t y = 1; y <= 15; ++y) {
            for (std::int64_t z = 1; z <= 15; ++z) {
                // Tiles are distinct, so triples with a repeated value are skipped; 15 * 14 * 13 =
                // 2730 remain.
                if (x == y || y == z || x == z) continue;
                Tiles tiles{};
                tiles[6] = x, tiles[7] = y, tiles[8] = z;
                std::int64_t next = 1;
                // The twelve values outside the triple go into the twelve other places in rising
                // order, so next never stores a value above 15.
                for (const std::size_t i : {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14}) {
                    while (next == x || next == y || next == z) ++next;
                    tiles[i] = next++;
                }
                // Places 0 and 1 lie outside the triple, so exchanging them flips the parity
                // without touching the values under test. For 10, 9, 11 the fill leaves 7 pairs
                // out of order, a count of 23, and the exchange makes it 24.
                if (puzzle::countInversions(tiles) % 2 != 0) std::swap(tiles[0], tiles[1]);
                if (!extraLineFor(tiles, 202).empty()) printing.insert({x, y, z});
            }
        }
    }
    const std::set<std::vector<std::int64_t>> expected = {
        {10, 9, 11}, {11, 10, 12}, {12, 11, 13}, {13, 12, 14}};
    EXPECT_EQ(printing, expected);
}

// ---- Pool range ----

struct RangeCase {
    // Entries 1 and 2 of the argument list, kept as text because their parsing is tested too.
    std::string first;
    std::string second;
    std::vector<std::int64_t> positions;  // pool positions counted from 1; empty: nothing printed
};

// The second number is exclusive: 3 and 7 print positions 3 to 6. The limits show in pairs of
// cases: four values pass and five do not, and 1019 to 1023 passes while 1020 to 1024, also four
// values, does not.
TEST(PrintPoolRange, Table) {
    const std::string twentyNines(20, '9');
    const RangeCase cases[] = {
        {"1", "2", {1}},
        {"3", "7", {3, 4, 5, 6}},
        {"12", "16", {12, 13, 14, 15}},
        {"13", "17", {13, 14, 15, 16}},
        {"1019", "1023", {1019, 1020, 1021, 1022}},
        {"+3", "+5", {3, 4}},
        {"003", "005", {3, 4}},
        {"5", "5", {}},
        {"5", "4", {}},
        {"1", "x", {}},
        {twentyNines, "3", {}},
        {"3", "8", {}},  // five values are too many
        {"1", twentyNines, {}},
        {"1020", "1024", {}},
        {"-3", "0", {}},
        {"-2", "1", {}},
        {"0", "3", {}},
        {"x", "3", {}},
        {" 3", "4", {}},
        {"-" + twentyNines, "3", {}},  // b - a wraps negative; a > 0 still rejects it
        {"-9223372036854775808", "9223372036854775807", {}},
    };
    const Pool pool = positionPool();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " " + c.second);
        RecordingConsole console;
        puzzle::printPoolRange(console, argumentsOf(3, {c.first, c.second}), pool);
        std::vector<std::string> expected;
        for (const auto position : c.positions) expected.push_back(std::to_string(position) + " ");
        // The line end belongs to a printed range alone: 3 and 5 expect "3 ", "4 " and "\n", while
        // a refused range expects no write at all.
        if (!expected.empty()) expected.emplace_back("\n");
        EXPECT_EQ(console.writes, expected);
    }
}

TEST(PrintPoolRange, NeedsThreeEntries) {
    const Pool pool = positionPool();
    // The empty list lacks even the program's name, and the two-entry list has a first number but
    // no second.
    for (const auto& arguments : {Arguments{}, argumentsOf(1), argumentsOf(2, {"1"})}) {
        RecordingConsole console;
        puzzle::printPoolRange(console, arguments, pool);
        EXPECT_TRUE(console.writes.empty()) << arguments.size();
    }
}

TEST(PrintPoolRange, OneWritePerValueThenTheLineEnd) {
    Pool pool = positionPool();
    // Values unlike their positions prove that the pool's contents are printed. Positions count
    // from 1, so 16 to 20 covers indexes 15 to 18.
    pool[15] = 939, pool[16] = 624, pool[17] = 302, pool[18] = 1008;
    RecordingConsole console;
    puzzle::printPoolRange(console, argumentsOf(3, {"16", "20"}), pool);
    EXPECT_EQ(console.writes, (std::vector<std::string>{"939 ", "624 ", "302 ", "1008 ", "\n"}));
}

// ---- Seed, draw and the whole run ----

TEST(ChooseSeed, EntryFifteenOnlyWhenItExists) {
    const std::int64_t clock = 1'700'000'000'123'456'789;
    EXPECT_EQ(puzzle::chooseSeed(Arguments{}, clock), clock);
    // The name and fourteen given entries fill indexes 0 to 14, which puts "42" one place before
    // the seed's.
    EXPECT_EQ(puzzle::chooseSeed(argumentsOf(15, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                                  "11", "12", "13", "42"}),
                                 clock),
              clock);  // index 14 fixes nothing
    auto sixteen = argumentsOf(16);
    // Text without a number reads as 0, and a number out of range stops at the nearest limit:
    // 18446744073709551615 gives the maximum, where wrapping would give -1.
    const std::pair<std::string, std::int64_t> entries[] = {
        {"42", 42},
        {"-42", -42},
        {"", 0},
        {"abc", 0},
        {"18446744073709551615", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775809", std::numeric_limits<std::int64_t>::min()}};
    for (const auto& [entry, seed] : entries) {
        sixteen[15] = entry;
        EXPECT_EQ(puzzle::chooseSeed(sixteen, clock), seed) << entry;
    }
}

TEST(DrawTilesAndPool, ShapeForEverySeed) {
    std::vector<std::int64_t> seeds = {-1, std::numeric_limits<std::int64_t>::max(),
                                       std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t s = 0; s < 200; ++s) seeds.push_back(s * 1'000'003);
    for (const auto seed : seeds) {
        SCOPED_TRACE(seed);
        Tiles tiles{};
        Pool pool{};
        puzzle::drawTilesAndPool(seed, tiles, pool);
        Tiles sorted = tiles;
        std::sort(sorted.begin(), sorted.end());
        // Once sorted, the tiles must read 1 to 15, so each value occurs exactly once.
        for (std::size_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(sorted[i], std::int64_t(i) + 1);
        ASSERT_TRUE(std::equal(tiles.begin(), tiles.end(), pool.begin()));

        // The set drops repeats, so a full size proves the values after the tiles distinct; its
        // order puts the smallest first and the largest last.
        std::set<std::int64_t> drawn(pool.begin() + 15, pool.end());
        ASSERT_EQ(drawn.size(), pool.size() - 15);  // pairwise distinct
        ASSERT_GE(*drawn.begin(), 1);
        ASSERT_LE(*drawn.rbegin(), 1024);
        // Values after the tiles may repeat a tile's value, and each that does leaves one value
        // from 16 to 1024 out. With D drawn values, t of them at most 15, missing is 1009 - (D -
        // t). That equals t just when D is 1009, so the check also holds the pool to 1024 entries.
        std::size_t twice = 0;
        for (std::int64_t v = 1; v <= 15; ++v) twice += drawn.count(v);
        std::size_t missing = 0;
        for (std::int64_t v = 16; v <= 1024; ++v) missing += drawn.count(v) == 0 ? 1 : 0;
        ASSERT_EQ(twice, missing);
    }
}

TEST(DrawTilesAndPool, PinnedTiles) {
    // Every build must draw these: a change here changes what every seed means.
    const std::pair<std::int64_t, Tiles> pinned[] = {
        {0, {13, 15, 3, 7, 10, 6, 2, 5, 4, 11, 12, 1, 8, 14, 9}},
        {1, {3, 12, 5, 2, 1, 7, 15, 4, 11, 6, 10, 8, 13, 9, 14}},
        {-1, {9, 6, 13, 8, 12, 14, 7, 2, 1, 10, 15, 3, 5, 11, 4}},
        {std::numeric_limits<std::int64_t>::max(),
         {3, 14, 2, 12, 15, 10, 7, 5, 9, 6, 4, 13, 11, 1, 8}},
        {std::numeric_limits<std::int64_t>::min(),
         {15, 3, 8, 11, 14, 7, 1, 10, 12, 4, 5, 9, 6, 13, 2}},
        {704, {1, 8, 11, 6, 3, 7, 13, 12, 14, 15, 10, 9, 2, 4, 5}},  // shows the extra line
    };
    // Literal tiles catch a changed drawing method, which comparing two draws of one seed would
    // let through.
    for (const auto& [seed, expected] : pinned) {
        Tiles tiles{};
        Pool pool{};
        puzzle::drawTilesAndPool(seed, tiles, pool);
        EXPECT_EQ(tiles, expected) << seed;
    }
    Tiles tiles{};
    Pool pool{};
    puzzle::drawTilesAndPool(0, tiles, pool);
    // The first two values past the tiles are pinned here because the loop above compares tiles
    // alone.
    EXPECT_EQ(pool[15], 332);
    EXPECT_EQ(pool[16], 229);
}

TEST(DrawTilesAndPool, TilesDoNotDependOnThePoolBeingDrawn) {
    for (const std::int64_t seed : {0, 1, 704}) {
        Tiles withPool{}, withoutPool{};
        Pool pool{}, untouched{};
        puzzle::drawTilesAndPool(seed, withPool, pool);
        // With false the pool must stay all zero, without even the tiles copied into its front.
        puzzle::drawTilesAndPool(seed, withoutPool, untouched, false);
        EXPECT_EQ(withPool, withoutPool) << seed;
        EXPECT_EQ(untouched, Pool{}) << seed;
    }
}

TEST(DrawTilesAndPool, SameSeedSameDraw) {
    Tiles firstTiles{}, secondTiles{};
    Pool firstPool{}, secondPool{};
    puzzle::drawTilesAndPool(42, firstTiles, firstPool);
    puzzle::drawTilesAndPool(42, secondTiles, secondPool);
    EXPECT_EQ(firstTiles, secondTiles);
    EXPECT_EQ(firstPool, secondPool);
}

// The fixed clock makes a run depend on its arguments and this value alone. The writes come back
// joined, so tests that care where they were cut need their own console.
std::string runWith(const Arguments& arguments, std::int64_t clock = 0) {
    RecordingConsole console;
    puzzle::runPuzzle(console, arguments, [clock] { return clock; });
    return console.text();
}

TEST(RunPuzzle, BannerThenVerdictAndTheClockReadAfterTheBanner) {
    RecordingConsole console;
    std::size_t writesBeforeClock = 0;
    int clockReads = 0;
    puzzle::runPuzzle(console, argumentsOf(1), [&] {
        // This runs at the moment runPuzzle asks for the time, so the number of writes so far
        // shows whether the banner went out first.
        writesBeforeClock = console.writes.size();
        ++clockReads;
        return std::int64_t{12345};
    });
    EXPECT_EQ(clockReads, 1);
    EXPECT_EQ(writesBeforeClock, 2U);
    ASSERT_EQ(console.writes.size(), 3U);
    EXPECT_EQ(console.writes[0] + console.writes[1], banner);
    EXPECT_TRUE(console.writes[2] == "Result: OK\n" || console.writes[2] == "Result: FAIL\n");
}

TEST(RunPuzzle, ClockSeedsWhenEntryFifteenIsMissing) {
    Tiles tiles{};
    Pool pool{};
    puzzle::drawTilesAndPool(777, tiles, pool);
    RecordingConsole expected;
    // Rebuilds the rest of the run from the same seed. The range 1 to 5 puts four tiles into the
    // text, so a wrong seed can show in more than a two-valued verdict.
    puzzle::finishRun(expected, argumentsOf(3, {"1", "5"}), tiles, pool);
    EXPECT_EQ(runWith(argumentsOf(3, {"1", "5"}), 777), banner + expected.text());
}

TEST(RunPuzzle, EntryFifteenDecidesTheWholeRun) {
    auto arguments = argumentsOf(16, {"1", "5"});
    const auto runWithSeed = [&](const std::string& entry, std::int64_t clock) {
        arguments[15] = entry;
        return runWith(arguments, clock);
    };
    const std::string reference = runWithSeed("42", 1);
    EXPECT_EQ(runWithSeed("42", 999), reference);  // the clock plays no part
    EXPECT_EQ(runWithSeed("+42", 2), reference);
    EXPECT_EQ(runWithSeed("00042", 3), reference);
    EXPECT_NE(runWithSeed("43", 1), reference);
    EXPECT_EQ(runWithSeed("abc", 5), runWithSeed("-0", 6));
    // Both numbers exceed the 64-bit maximum and stop there, so they must draw alike.
    EXPECT_EQ(runWithSeed(std::string(20, '9'), 5), runWithSeed("9223372036854775808", 6));
}

TEST(RunPuzzle, RangePairsShowTheTilesInOrder) {
    Tiles tiles{};
    Pool pool{};
    puzzle::drawTilesAndPool(42, tiles, pool);
    std::string shown;
    // Each end is the next start because ends are exclusive; 13 to 16 shows the last three tiles.
    // Four ranges are needed, as one shows at most four values.
    for (const auto& [a, b] : {std::pair{"1", "5"}, {"5", "9"}, {"9", "13"}, {"13", "16"}}) {
        RecordingConsole console;
        puzzle::printPoolRange(console, argumentsOf(16, {a, b}), pool);
        shown += console.text();
    }
    std::string expected;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        expected += std::to_string(tiles[i]) + " ";
        if (i == 3 || i == 7 || i == 11 || i == 14) expected += "\n";
    }
    EXPECT_EQ(shown, expected);
}

TEST(FinishRun, ExtraLineThenRangeThenVerdict) {
    const Tiles tiles{15, 6, 5, 4, 1, 8, 10, 9, 11, 2, 13, 7, 3, 14, 12};
    Pool pool = positionPool();
    // The range is printed from the pool, so the tiles must be at its front, as a draw leaves
    // them; otherwise 1 2 3 4 would appear.
    std::copy(tiles.begin(), tiles.end(), pool.begin());
    RecordingConsole console;
    // The 202 entries, the triple 10, 9, 11 and the even count of 60 bring the extra line; "1" and
    // "5" bring the first four tiles.
    puzzle::finishRun(console, argumentsOf(202, {"1", "5"}), tiles, pool);
    EXPECT_EQ(console.writes,
              (std::vector<std::string>{extraLine, "15 ", "6 ", "5 ", "4 ", "\n", "Result: OK\n"}));
}

}  // namespace
