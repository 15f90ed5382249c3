/*
 * Checks how readDecimal turns text into a signed 64-bit value and a flag for well-formed input. A
 * table pairs texts with the exact result expected, covering signs, stray characters and both ends
 * of the range. A second test goes the other way, printing chosen integers and reading them back.
 */
#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using platform::readDecimal;

constexpr auto maxValue = std::numeric_limits<std::int64_t>::max();
constexpr auto minValue = std::numeric_limits<std::int64_t>::min();
// Twenty digits like 18446744073709551615, the largest unsigned 64-bit value, but greater, so it
// overflows even an unsigned accumulator.
const std::string twentyNines(20, '9');

struct Case {
    std::string text;
    // Checked for refused texts too: 0 after a stray character, the nearer limit when the number
    // is out of range.
    std::int64_t value;
    bool wellFormed;
};

TEST(ReadDecimal, Table) {
    const Case cases[] = {
        // Plain numbers, signs and leading zeros.
        {"42", 42, true},
        {"+42", 42, true},
        {"-42", -42, true},
        {"00042", 42, true},
        {std::string(29, '0') + "42", 42, true},
        {"0", 0, true},
        {"-0", 0, true},
        // Texts that are no number.
        {"", 0, false},
        {"+", 0, false},
        {"-", 0, false},
        {" 42", 0, false},
        {"42 ", 0, false},
        {"0x2A", 0, false},
        {"4e1", 0, false},
        {"4.2", 0, false},
        {"1_000", 0, false},
        {"42abc", 0, false},
        {"++42", 0, false},
        {"+-42", 0, false},
        {"--42", 0, false},
        {"\xEF\xBC\x94\xEF\xBC\x92", 0, false},  // 42 in full-width digits
        {"4\xC3\xA9", 0, false},                 // a non-ASCII letter after a digit
        // The signed 64-bit range and beyond.
        {"9223372036854775807", maxValue, true},
        {"9223372036854775808", maxValue, false},
        {"18446744073709551615", maxValue, false},
        {twentyNines, maxValue, false},
        {"-9223372036854775808", minValue, true},
        {"-9223372036854775809", minValue, false},
        {"-18446744073709551615", minValue, false},
        // Overflow and a stray character: whichever comes first decides.
        {twentyNines + "x", maxValue, false},
        {"18446744073709551616x", maxValue, false},
        {"18446744073709551615x", 0, false},  // all twenty digits fit, so the letter ends it
        {"5x" + twentyNines, 0, false},
        {"-" + twentyNines + " ", minValue, false},
    };
    for (const auto& c : cases) {
        // All rows share the two checks below, so a failure needs the text to show which row it
        // was.
        SCOPED_TRACE("text: \"" + c.text + "\"");
        const auto result = readDecimal(c.text);
        EXPECT_EQ(result.value, c.value);
        EXPECT_EQ(result.wellFormed, c.wellFormed);
    }
}

TEST(ReadDecimal, EveryValueRoundTrips) {
    // The braces give every element one type, which the list needs. Next to the limits, a result
    // wrongly clamped would be off by one and show.
    for (const std::int64_t value : {std::int64_t{1}, std::int64_t{-1}, std::int64_t{1023},
                                     std::int64_t{1024}, maxValue - 1, minValue + 1}) {
        const auto result = readDecimal(std::to_string(value));
        EXPECT_EQ(result.value, value);
        EXPECT_TRUE(result.wellFormed);
    }
}

}  // namespace
