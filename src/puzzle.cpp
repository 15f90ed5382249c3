#include "puzzle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/decimal.h"
#include "platform/generator.h"

namespace puzzle {
namespace {

std::int64_t entryValue(const Arguments& arguments, std::size_t index) {
    return platform::readDecimal(arguments[index]).value;
}

// printf's "%d".
void appendDecimal(std::string& text, std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

// printf's "%#x": lower-case hexadecimal of the value's bits, prefixed 0x unless it is zero.
void appendAlternateHex(std::string& text, std::int64_t value) {
    char digits[24];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(value), 16);
    if (value != 0) text += "0x";
    text.append(digits, result.ptr);
}

// b - a as two's complement wraps it, without the undefined behaviour of signed overflow.
std::int64_t wrappingDifference(std::int64_t b, std::int64_t a) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a));
}

// Whether the list holds the range print's two entries. Only then does that print read the pool,
// so a shorter list leaves it undrawn: that saves most of the run's work and changes nothing that
// the run prints.
bool asksForRange(const Arguments& arguments) { return arguments.size() > 2; }

}  // namespace

std::int64_t chooseSeed(const Arguments& arguments, std::int64_t clockNanoseconds) {
    std::int64_t seed = clockNanoseconds;
    if (arguments.size() > 15) seed = entryValue(arguments, 15);
    return seed;
}

void drawTilesAndPool(std::int64_t seed, Tiles& tiles, Pool& pool, bool drawPool) {
    // Permutations of 1..n straight away: the same swaps as adding 1 to a permutation of 0..n-1,
    // without a second pass over the pool.
    platform::Generator generator(seed);
    platform::drawPermutation(generator, tiles, 1);
    if (!drawPool) return;
    platform::drawPermutation(generator, pool, 1);
    std::copy(tiles.begin(), tiles.end(), pool.begin());
}

std::int64_t countInversions(const Tiles& tiles) {
    std::int64_t inversionCount = 16;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        for (std::size_t j = i + 1; j < tiles.size(); ++j) {
            if (tiles[i] > tiles[j]) ++inversionCount;
        }
    }
    return inversionCount;
}

void printExtraLine(Console& console, std::int64_t entryCount, std::int64_t inversionCount,
                    const Tiles& tiles, std::int64_t fifteen, std::int64_t eightyTwo,
                    std::int64_t sixtySeven, std::int64_t fiftyTwo) {
    if (entryCount <= 201) return;
    if (inversionCount % 2 != 0) return;
    if (tiles[7] <= 8) return;
    if (tiles[6] >= 14) return;
    if (tiles[8] - tiles[6] != 1) return;
    // The rule divides in integers before converting.
    const auto base = static_cast<double>(fifteen / 1323);  // NOLINT(bugprone-integer-division)
    const auto exponent = static_cast<double>(sixtySeven + fiftyTwo + eightyTwo - 201);
    const auto power = static_cast<std::int64_t>(std::pow(base, exponent));
    if ((tiles[7] - tiles[6]) * power != -1) return;

    std::string line;
    appendAlternateHex(line, sixtySeven);
    line += ' ';
    appendAlternateHex(line, fiftyTwo);
    line += ' ';
    appendAlternateHex(line, eightyTwo);
    line += '\n';
    console.write(line);
}

void printPoolRange(Console& console, const Arguments& arguments, const Pool& pool) {
    if (!asksForRange(arguments)) return;
    const std::int64_t a = entryValue(arguments, 1);
    const std::int64_t b = entryValue(arguments, 2);
    if (!(b > a)) return;
    if (!(wrappingDifference(b, a) < 5)) return;
    if (!(b < 1024)) return;
    if (!(b > 0)) return;
    if (!(a > 0)) return;
    if (!(a < 1024)) return;

    for (std::int64_t i = a - 1; i < b - 1; ++i) {
        std::string text;
        appendDecimal(text, pool[static_cast<std::size_t>(i)]);
        text += ' ';
        console.write(text);
    }
    console.write("\n");
}

void finishRun(Console& console, const Arguments& arguments, const Tiles& tiles, const Pool& pool) {
    const std::int64_t inversionCount = countInversions(tiles);

    // Read through volatile so that the printed numbers are worked out when the run gets there,
    // rather than stored ready-made in the program for anyone to read.
    static volatile const std::int64_t runValues[] = {15, 82};
    const std::int64_t fifteen = runValues[0];
    const std::int64_t eightyTwo = runValues[1];
    const std::int64_t sixtySeven = eightyTwo - fifteen;
    const std::int64_t fiftyTwo = sixtySeven - fifteen;
    printExtraLine(console, static_cast<std::int64_t>(arguments.size()), inversionCount, tiles,
                   fifteen, eightyTwo, sixtySeven, fiftyTwo);

    printPoolRange(console, arguments, pool);
    console.write(inversionCount % 2 == 0 ? "Result: OK\n" : "Result: FAIL\n");
}

void runPuzzle(Console& console, const Arguments& arguments,
               const std::function<std::int64_t()>& readClock) {
    console.write(".:[ Welcome to Brimcastle Reverse Puzzle ]:.\n");
    console.write("Send solving problem name as flag to complete the task.\n");
    const std::int64_t seed = chooseSeed(arguments, readClock());

    Tiles tiles{};
    Pool pool{};
    drawTilesAndPool(seed, tiles, pool, asksForRange(arguments));
    finishRun(console, arguments, tiles, pool);
}

}  // namespace puzzle
