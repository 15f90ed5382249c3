/*
 * Checks the argument limits at their edges: a text is cut by UTF-16 units rather than bytes, and
 * a list by its number of entries. One table covers the cut by itself; further tests follow a cut
 * text into readDecimal and pass argv arrays to limitedArgumentList. Some inputs spell out 8191
 * and 8192 instead of using maxEntryUnits, so changing that limit means changing them too.
 */
#include "platform/argument_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/decimal.h"

namespace {

using platform::cutToUtf16Units;
using platform::limitedArgumentList;
using platform::maxEntryUnits;

const std::string replacement = "\xEF\xBF\xBD";   // U+FFFD
const std::string grinning = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
const std::string euro = "\xE2\x82\xAC";          // U+20AC, one unit in three bytes

struct Cut {
    const char* what;
    std::string text;
    std::string expected;
};

TEST(CutToUtf16Units, Table) {
    // These leave room for one and for two units, so the same two-unit character is split after
    // a8191 and fits whole after a8190.
    const std::string a8191(maxEntryUnits - 1, 'a');
    const std::string a8190(maxEntryUnits - 2, 'a');
    const Cut cases[] = {
        {"short text is kept", "42", "42"},
        {"empty", "", ""},
        {"exactly the limit", std::string(maxEntryUnits, '7'), std::string(maxEntryUnits, '7')},
        {"one unit too many", std::string(maxEntryUnits, '7') + "8",
         std::string(maxEntryUnits, '7')},
        {"pair that fits as the last two units", a8190 + grinning + "b", a8190 + grinning},
        {"pair split by the cut leaves U+FFFD", a8191 + grinning, a8191 + replacement},
        {"three-byte characters count one unit each",
         [] {
             // 24576 bytes but exactly 8192 units, so only the x falls past the limit.
             std::string s;
             for (std::size_t i = 0; i < maxEntryUnits; ++i) s += euro;
             return s + "x";
         }(),
         [] {
             std::string s;
             for (std::size_t i = 0; i < maxEntryUnits; ++i) s += euro;
             return s;
         }()},
        {"stray bytes count one unit each and are kept", std::string(maxEntryUnits, '\xFF') + "1",
         std::string(maxEntryUnits, '\xFF')},
        {"truncated sequence at the end is kept", "1\xE2\x82", "1\xE2\x82"},
        {"an encoded surrogate is three stray bytes", "\xED\xA0\x80", "\xED\xA0\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cutToUtf16Units(c.text), c.expected);
    }
}

TEST(CutToUtf16Units, ChangesWhatTheSeedEntryReads) {
    // 8191 zeros and then 1 and 2: only the 1 is within the limit.
    EXPECT_EQ(platform::readDecimal(cutToUtf16Units(std::string(8191, '0') + "12")).value, 1);
    // The zeros fill all 8192 units, so the 7 is cut off and the value stays 0.
    EXPECT_EQ(platform::readDecimal(cutToUtf16Units(std::string(8192, '0') + "7")).value, 0);
}

TEST(LimitedArgumentList, EmptyArgv) {
    EXPECT_TRUE(limitedArgumentList(0, nullptr).empty());
    const char* const onlyTerminator[] = {nullptr};
    EXPECT_TRUE(limitedArgumentList(0, onlyTerminator).empty());
    // A negative count is taken as 0; converted straight to size_t it would become huge and be
    // capped at 8192 entries instead.
    EXPECT_TRUE(limitedArgumentList(-1, onlyTerminator).empty());
}

TEST(LimitedArgumentList, KeepsOrderAndCutsEachEntry) {
    const std::string longEntry(100000, '9');
    const char* const argv[] = {"reverse-puzzle", "1", longEntry.c_str(), nullptr};
    const auto entries = limitedArgumentList(3, argv);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0], "reverse-puzzle");
    EXPECT_EQ(entries[1], "1");
    EXPECT_EQ(entries[2], std::string(maxEntryUnits, '9'));
}

TEST(LimitedArgumentList, DropsEntriesPastTheLimit) {
    std::vector<std::string> texts;
    texts.reserve(20000);
    for (int i = 0; i < 20000; ++i) texts.push_back(std::to_string(i));
    std::vector<const char*> argv;
    argv.reserve(texts.size() + 1);
    // The pointers are taken once texts is complete, because growing it past its capacity would
    // move the strings and could leave them dangling.
    for (const auto& t : texts) argv.push_back(t.c_str());
    argv.push_back(nullptr);
    const auto entries = limitedArgumentList(static_cast<int>(texts.size()), argv.data());
    ASSERT_EQ(entries.size(), platform::maxArgumentEntries);
    EXPECT_EQ(entries.front(), "0");
    EXPECT_EQ(entries.back(), std::to_string(platform::maxArgumentEntries - 1));
}

}  // namespace
