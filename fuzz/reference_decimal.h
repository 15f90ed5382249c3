// The decimal conversion worked out another way, to check platform::readDecimal against: digit
// strings are compared with the 64-bit bounds as text, and std::from_chars gives the value.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/decimal.h"

// Whether a digit string without leading zeros stands for more than bound.
inline bool digitsExceed(std::string_view digits, std::string_view bound) {
    if (digits.size() != bound.size()) return digits.size() > bound.size();
    return digits > bound;
}

inline platform::Decimal referenceDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::int64_t extreme = negative ? std::numeric_limits<std::int64_t>::min()
                                          : std::numeric_limits<std::int64_t>::max();
    const std::size_t digitCount = std::min(text.find_first_not_of("0123456789"), text.size());
    std::string_view digits = text.substr(0, digitCount);
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));

    // The scan stops at whichever comes first: an overflow past 2^64 - 1 or a non-digit.
    if (digitsExceed(digits, "18446744073709551615")) return {extreme, false};
    if (text.empty() || digitCount < text.size()) return {0, false};
    if (digitsExceed(digits, negative ? "9223372036854775808" : "9223372036854775807")) {
        return {extreme, false};
    }
    std::int64_t value = 0;
    if (negative) {
        const std::string signedDigits = "-" + std::string(digits.empty() ? "0" : digits);
        std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    } else {
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    }
    return {value, true};
}
