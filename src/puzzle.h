// The puzzle run: everything the program decides, on plain values and a console it is handed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

using Tiles = std::array<std::int64_t, 15>;
using Pool = std::array<std::int64_t, 1024>;
using Arguments = std::vector<std::string>;  // program name first; its size is the entry count

// Where the run's lines go. Each call is one print, to be handed on in one piece.
class Console {
public:
    virtual ~Console() = default;
    virtual void write(std::string_view text) = 0;
};

// The clock reading, or the entry at index 15 when there is one.
std::int64_t chooseSeed(const Arguments& arguments, std::int64_t clockNanoseconds);

// The tiles, then from the same generator the pool, whose first fifteen entries become the tiles.
// Without drawPool the pool is left as it is and the tiles are the same.
void drawTilesAndPool(std::int64_t seed, Tiles& tiles, Pool& pool, bool drawPool = true);

// Inversions of the tiles plus 16: even exactly when the arrangement can be slid back into order.
std::int64_t countInversions(const Tiles& tiles);

void printExtraLine(Console& console, std::int64_t entryCount, std::int64_t inversionCount,
                    const Tiles& tiles, std::int64_t fifteen, std::int64_t eightyTwo,
                    std::int64_t sixtySeven, std::int64_t fiftyTwo);

void printPoolRange(Console& console, const Arguments& arguments, const Pool& pool);

// Everything after the draw: the count, the extra line, the range line and the verdict.
void finishRun(Console& console, const Arguments& arguments, const Tiles& tiles, const Pool& pool);

// One whole run: banner, seed, draw, then finishRun.
void runPuzzle(Console& console, const Arguments& arguments,
               const std::function<std::int64_t()>& readClock);

}  // namespace puzzle
