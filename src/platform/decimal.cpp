/*
 * Builds the magnitude digit by digit in unsigned 64 bits and applies the sign only after the last
 * digit. The scan ends at the first non-digit or overflow, so an overflow hides whatever follows
 * it.
 */
#include "platform/decimal.h"

#include <limits>

namespace platform {

Decimal readDecimal(std::string_view text) {
    constexpr auto maxValue = std::numeric_limits<std::int64_t>::max();
    constexpr auto minValue = std::numeric_limits<std::int64_t>::min();
    constexpr auto maxMagnitude = std::uint64_t{1} << 63;  // the magnitude of minValue
    constexpr auto maxUnsigned = std::numeric_limits<std::uint64_t>::max();

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return {0, false};

    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return {0, false};
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the product cannot wrap. With magnitude
        // 1844674407370955161, a digit 5 still fits and gives 2^64 - 1, while a 6 returns the
        // extreme.
        if (magnitude > (maxUnsigned - digit) / 10) return {negative ? minValue : maxValue, false};
        magnitude = magnitude * 10 + digit;
    }
    if (negative) {
        if (magnitude > maxMagnitude) return {minValue, false};
        // Through unsigned, so that the magnitude of minValue negates without overflow.
        return {static_cast<std::int64_t>(std::uint64_t{0} - magnitude), true};
    }
    // 2^63 itself fits only as a negative number.
    if (magnitude >= maxMagnitude) return {maxValue, false};
    return {static_cast<std::int64_t>(magnitude), true};
}

}  // namespace platform
