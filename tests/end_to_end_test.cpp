// The built program, run as a user runs it: exact bytes, exit status, nothing on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle.h"
#include "recording_console.h"
#include "run_program.h"

#ifdef _WIN32
#include "platform/platform.h"
#include "wide_text.h"
#endif

namespace {

const std::string grinning = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

const std::string banner =
    ".:[ Welcome to Brimcastle Reverse Puzzle ]:.\n"
    "Send solving problem name as flag to complete the task.\n";

// The program's name, then the given entries, padded with "0" to count entries.
std::vector<std::string> argvOf(std::size_t count, std::vector<std::string> given = {}) {
    std::vector<std::string> argv{PUZZLE_PROGRAM};
    argv.insert(argv.end(), given.begin(), given.end());
    argv.resize(std::max(count, argv.size()), "0");
    argv.resize(count);
    return argv;
}

std::vector<std::string> seeded(std::string seed, std::size_t count = 16) {
    auto argv = argvOf(count);
    argv[15] = std::move(seed);
    return argv;
}

void expectCleanExit(const ProgramRun& run) {
    EXPECT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
}

std::string successfulOutput(const std::vector<std::string>& argv) {
    const ProgramRun run = runProgram(argv);
    expectCleanExit(run);
    return run.standardOutput;
}

TEST(EndToEnd, NameAloneGivesBannerAndVerdict) {
    const std::string output = successfulOutput(argvOf(1));
    EXPECT_TRUE(output == banner + "Result: OK\n" || output == banner + "Result: FAIL\n") << output;
}

TEST(EndToEnd, PinnedRuns) {
    // Any change to the generator or the draw shows here as well as in the unit tests.
    EXPECT_EQ(successfulOutput(seeded("0")), banner + "Result: OK\n");
    auto withRange = seeded("0");
    withRange[1] = "1", withRange[2] = "5";
    EXPECT_EQ(successfulOutput(withRange), banner + "13 15 3 7 \nResult: OK\n");
}

TEST(EndToEnd, AgreesWithTheRunItself) {
    const std::vector<std::vector<std::string>> argvs = {
        seeded("0"),
        seeded("-1"),
        seeded("42", 202),
        seeded("9223372036854775807"),
        [] {
            auto a = seeded("7");
            a[1] = "13";
            a[2] = "17";
            return a;
        }(),
        [] {
            auto a = seeded("7", 300);
            a[1] = "1019";
            a[2] = "1023";
            return a;
        }(),
    };
    for (const auto& argv : argvs) {
        SCOPED_TRACE(argv[15]);
        RecordingConsole console;
        puzzle::runPuzzle(console, puzzle::Arguments(argv.begin(), argv.end()), [] { return 0; });
        EXPECT_EQ(successfulOutput(argv), console.text());
    }
}

TEST(EndToEnd, ExtraLineWithEnoughEntriesAndPassingTiles) {
    auto argv = seeded("704", 202);
    argv[1] = "7", argv[2] = "10";
    EXPECT_EQ(successfulOutput(argv), banner + "0x43 0x34 0x52\n13 12 14 \nResult: OK\n");
    EXPECT_EQ(successfulOutput(seeded("704", 201)), banner + "Result: OK\n");
}

TEST(EndToEnd, EntriesThatReadAlikeSeedAlike) {
    const std::vector<std::vector<std::string>> groups = {
        {"42", "+42", "00042", std::string(29, '0') + "42"},
        {"0", "-0", "", "abc", "0x2A", "4e1", " 42", "42 ", "\xEF\xBC\x94\xEF\xBC\x92",
         "42" + grinning, grinning + "42"},
        {"9223372036854775807", "9223372036854775808", std::string(20, '9')},
        // The entry is cut at 8192 units; a pair that the cut splits leaves U+FFFD, not nothing.
        {"1", std::string(8191, '0') + "12", std::string(8191, '0') + "1" + grinning},
        {"0", std::string(8192, '0') + "7", std::string(8190, '0') + "1" + grinning},
    };
    for (const auto& group : groups) {
        const std::string first = successfulOutput(seeded(group.front(), 202));
        for (const auto& entry : group) {
            SCOPED_TRACE(entry.substr(0, 40));
            EXPECT_EQ(successfulOutput(seeded(entry, 202)), first);
        }
    }
}

TEST(EndToEnd, UnwritableOutputIsIgnored) {
    auto argv = seeded("704", 202);
    argv[1] = "1", argv[2] = "5";
    for (const Output output : {Output::closed, Output::invalidHandle, Output::readOnly,
                                Output::fullDevice, Output::brokenPipe}) {
        SCOPED_TRACE(static_cast<int>(output));
        expectCleanExit(runProgram(argv, output));
        expectCleanExit(runProgram(argvOf(1), output));
    }
}

TEST(EndToEnd, HostileArgumentsNeverTopple) {
#ifdef _WIN32
    // A Windows command line holds at most 32767 UTF-16 units.
    const std::size_t longEntry = 12000, manyEntries = 16000;
#else
    const std::size_t longEntry = 100000, manyEntries = 20000;
#endif
    const std::vector<std::vector<std::string>> argvs = {
        argvOf(3, {"\xFF\xFE\x80", "\xC0\xAF"}),  // bytes that are not UTF-8
        argvOf(16, {std::string(longEntry, '9'), std::string(longEntry, 'x')}),
        argvOf(manyEntries),  // past the entry limit
        seeded("-9223372036854775808"),
    };
    for (const auto& argv : argvs) {
        const std::string output = successfulOutput(argv);
        EXPECT_EQ(output.substr(0, banner.size()), banner);
        EXPECT_TRUE(output.ends_with("Result: OK\n") || output.ends_with("Result: FAIL\n"));
    }
}

#ifdef _WIN32
// ---- The command line as Windows splits it ----

struct Split {
    const char* what;
    std::string given;                 // raw text in the command line at entry 1
    std::vector<std::string> entries;  // what it must split into
};

TEST(WindowsCommandLine, SplitByThePlatformRules) {
    // After the entries in question: entry 2 is 5, and entry 15 the seed 42 if they were one
    // entry. A wrong split moves the seed, or changes what entry 1 reads, and so the output.
    const std::string rest = " 5 0 0 0 0 0 0 0 0 0 0 0 0 42";
    const Split cases[] = {
        {"plain", "1", {"1"}},
        {"quotes are dropped", "\"1\"", {"1"}},
        {"quotes in the middle are dropped", "1\"\"", {"1"}},
        {"a blank inside quotes stays", "\"1 3\"", {"1 3"}},
        {"an empty quoted entry counts", "\"\"", {""}},
        {"a tab separates", "1\t3", {"1", "3"}},
        {"an escaped quote is kept and does not group", "\\\"1 3\\\"", {"\"1", "3\""}},
        {"two backslashes before a quote give one, and the quote groups", "\\\\\"1 3\"", {"\\1 3"}},
        {"three backslashes before a quote give one and a quote", "\\\\\\\"1 3", {"\\\"1", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> argv{PUZZLE_PROGRAM};
        argv.insert(argv.end(), c.entries.begin(), c.entries.end());
        argv.push_back("5");
        argv.resize(argv.size() + 12, "0");
        argv.push_back("42");
        RecordingConsole console;
        puzzle::runPuzzle(console, puzzle::Arguments(argv.begin(), argv.end()), [] { return 0; });

        const ProgramRun run =
            runCommandLine("\"" PUZZLE_PROGRAM "\" " + c.given + rest, Output::captured);
        expectCleanExit(run);
        EXPECT_EQ(run.standardOutput, console.text());
    }
}

TEST(WindowsCommandLine, ThePlatformSplitsNotTheCRuntime) {
    // Under wine the two disagree about "" inside quotes: the C runtime would keep "0"" 0" whole
    // and make 42 entry 15, the platform splits it and keeps 42 in the same entry as a 0.
    const std::string line = "\"" PUZZLE_PROGRAM "\" 1 5 0 0 0 0 0 0 0 0 0 0 0 \"0\"\" 0\" 42";
    const auto entries = platform::argumentListOf(wide(line).c_str());
    RecordingConsole console;
    puzzle::runPuzzle(console, entries, [] { return 0; });

    const ProgramRun run = runCommandLine(line);
    expectCleanExit(run);
    EXPECT_EQ(run.standardOutput, console.text());
}
#endif

}  // namespace
