// The Windows half of the platform layer, on command lines the tests make.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "message_pipe.h"
#include "platform/argument_limits.h"
#include "platform/platform.h"
#include "wide_text.h"

namespace {

using platform::argumentListOf;
using platform::cutToUtf16Units;
using platform::maxEntryUnits;

const std::string grinning = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
const std::string euro = "\xE2\x82\xAC";          // U+20AC, one unit in three bytes

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The cut is made in UTF-16 and then converted; it must give what the POSIX layer's cut of the
// same text in UTF-8 gives.
TEST(WindowsArgumentList, CutsAsOnEveryPlatform) {
    const std::string a8191(maxEntryUnits - 1, 'a');
    const std::string texts[] = {
        "42",
        "\xEF\xBC\x94\xEF\xBC\x92",                      // full-width 4 and 2
        std::string(maxEntryUnits, '7'),                 // exactly the limit
        std::string(maxEntryUnits, '7') + "8",           // one unit too many
        std::string(maxEntryUnits - 2, 'a') + grinning,  // a pair as the last two units
        a8191 + grinning,                                // a pair split by the cut
        a8191 + grinning + "123",                        // the same, with more after it
        repeated(grinning, maxEntryUnits / 2 + 1),       // the cut falls between pairs
        "a" + repeated(grinning, maxEntryUnits / 2),     // the cut splits the last pair
        repeated(euro, maxEntryUnits) + "x",             // three bytes, one unit each
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 20) + "... " + std::to_string(text.size()) + " bytes");
        const auto entries = argumentListOf((L"reverse-puzzle \"" + wide(text) + L"\"").c_str());
        ASSERT_EQ(entries.size(), 2U);
        EXPECT_EQ(entries[1], cutToUtf16Units(text));
    }
}

TEST(WindowsArgumentList, KeepsOrderAndDropsEntriesPastTheLimit) {
    std::wstring line = L"reverse-puzzle";
    for (int i = 1; i < 9000; ++i) line += L" " + std::to_wstring(i);
    const auto entries = argumentListOf(line.c_str());
    ASSERT_EQ(entries.size(), platform::maxArgumentEntries);
    EXPECT_EQ(entries.front(), "reverse-puzzle");
    EXPECT_EQ(entries[1], "1");
    EXPECT_EQ(entries.back(), std::to_string(platform::maxArgumentEntries - 1));
}

TEST(WindowsArgumentList, ProgramNameKeepsItsBackslashes) {
    const auto entries = argumentListOf(L"\"C:\\a b\\reverse-puzzle.exe\" x\\\\\"y z\"");
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0], "C:\\a b\\reverse-puzzle.exe");
    EXPECT_EQ(entries[1], "x\\y z");  // but not the arguments before a quote
}

TEST(WindowsClock, NanosecondsSince1970InStepsOf100) {
    const std::int64_t now = platform::clockNanoseconds();
    EXPECT_EQ(now % 100, 0);
    // Loose on purpose: it catches the wrong epoch (1601) or unit, not how fast the machine is.
    const std::int64_t seconds = std::time(nullptr);
    EXPECT_NEAR(static_cast<double>(now / 1'000'000'000), static_cast<double>(seconds), 3600.0);
}

// ---- Standard output, in this process ----

// Standard output pointed at a message-mode pipe for the test, and put back afterwards.
class WindowsStandardOutput : public testing::Test {
protected:
    void SetUp() override {
        pipe_ = openMessagePipe();
        ASSERT_NE(pipe_.writer, INVALID_HANDLE_VALUE);
        SetStdHandle(STD_OUTPUT_HANDLE, pipe_.writer);
    }
    void TearDown() override {
        SetStdHandle(STD_OUTPUT_HANDLE, saved_);
        closeHandle(pipe_.writer);
        closeHandle(pipe_.reader);
    }
    std::vector<std::string> messages() {
        std::vector<std::string> taken;
        takeMessages(pipe_.reader, taken);
        return taken;
    }

    const HANDLE saved_ = GetStdHandle(STD_OUTPUT_HANDLE);
    MessagePipe pipe_;
};

TEST_F(WindowsStandardOutput, EachPrintIsOneWrite) {
    platform::writeStandardOutput("13 ");
    platform::writeStandardOutput("Result: OK\n");
    EXPECT_EQ(messages(), (std::vector<std::string>{"13 ", "Result: OK\n"}));
}

TEST_F(WindowsStandardOutput, MissingOrInvalidHandleIsNeverWritten) {
    // Wine hands a child no handle at all where its parent passes INVALID_HANDLE_VALUE, so this
    // is only seen here. To WriteFile that value is the process itself: a write to it fails and
    // sets the last error, so an error left as it was shows that no write was tried.
    for (const HANDLE missing : {HANDLE{nullptr}, INVALID_HANDLE_VALUE}) {
        SetStdHandle(STD_OUTPUT_HANDLE, missing);
        SetLastError(ERROR_SUCCESS);
        platform::writeStandardOutput("lost\n");
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << missing;
    }
    SetStdHandle(STD_OUTPUT_HANDLE, pipe_.writer);
    platform::writeStandardOutput("after\n");
    EXPECT_EQ(messages(), std::vector<std::string>{"after\n"});
}

}  // namespace
