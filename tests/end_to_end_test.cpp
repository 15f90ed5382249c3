// The built program, run as a user runs it: exact bytes, exit status, nothing on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/argument_limits.h"
#include "puzzle.h"
#include "recording_console.h"
#include "run_program.h"

#ifdef _WIN32
#include "platform/platform.h"
#include "wide_text.h"
#endif

namespace {

const std::string grinning = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

const std::string bannerLines[] = {
    ".:[ Welcome to Brimcastle Reverse Puzzle ]:.\n",
    "Send solving problem name as flag to complete the task.\n",
};
const std::string banner = bannerLines[0] + bannerLines[1];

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
    EXPECT_FALSE(run.timedOut) << "the program still ran after " << runDeadline.count()
                               << " s and was killed";
    EXPECT_TRUE(run.exitedNormally) << run.failure;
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

// ---- How the output is cut into writes ----

struct Road {
    const char* what;
    std::vector<std::string> argv;
    std::vector<std::string> writes;  // after the two banner lines
};

std::vector<std::string> withRange(std::vector<std::string> argv, std::string a, std::string b) {
    argv[1] = std::move(a);
    argv[2] = std::move(b);
    return argv;
}

TEST(WriteBoundaries, EachPrintIsOneWriteOnEveryRoad) {
    // Each print reaches standard output whole and at once: one write per line of the banner, per
    // value of the range and its line end, per extra line and per verdict.
    const Road roads[] = {
        {"seed alone", seeded("0"), {"Result: OK\n"}},
        {"a refused range prints nothing", withRange(seeded("0"), "3", "8"), {"Result: OK\n"}},
        {"a range of one value", withRange(seeded("0"), "1", "2"), {"13 ", "\n", "Result: OK\n"}},
        {"a range of four values",
         withRange(seeded("0"), "1", "5"),
         {"13 ", "15 ", "3 ", "7 ", "\n", "Result: OK\n"}},
        {"a range into the drawn pool, and the other verdict",
         withRange(seeded("5"), "12", "16"),
         {"3 ", "1 ", "10 ", "8 ", "\n", "Result: FAIL\n"}},
        {"the extra line and a range of four, the most a run prints",
         withRange(seeded("704", 202), "7", "11"),
         {"0x43 0x34 0x52\n", "13 ", "12 ", "14 ", "15 ", "\n", "Result: OK\n"}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        const ProgramRun run = runProgram(road.argv, Output::packets);
        expectCleanExit(run);
        std::vector<std::string> expected{bannerLines[0], bannerLines[1]};
        expected.insert(expected.end(), road.writes.begin(), road.writes.end());
        EXPECT_EQ(run.writes, expected);
    }
}

TEST(WriteBoundaries, NameAloneMakesThreeWrites) {
    // The verdict follows the clock here.
    const ProgramRun run = runProgram(argvOf(1), Output::packets);
    expectCleanExit(run);
    ASSERT_EQ(run.writes.size(), 3U) << testing::PrintToString(run.writes);
    EXPECT_EQ(run.writes[0], bannerLines[0]);
    EXPECT_EQ(run.writes[1], bannerLines[1]);
    EXPECT_TRUE(run.writes[2] == "Result: OK\n" || run.writes[2] == "Result: FAIL\n");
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
    // Each group's entries read as one seed, and different groups' seeds print different tiles in
    // the range line, so an entry read as another group's seed shows.
    const std::vector<std::vector<std::string>> groups = {
        {"42", "+42", "00042", std::string(29, '0') + "42"},
        // Full-width digits are no digits: read as ASCII ones they would give 42.
        {"0", "-0", "", "abc", "0x2A", "4e1", " 42", "42 ", "\xEF\xBC\x94\xEF\xBC\x92",
         "42" + grinning, grinning + "42",
         // Cut at 8192 units these read 0: all zeros (uncut, 7), and U+FFFD where the cut splits
         // a pair (dropping the pair whole would leave 1).
         std::string(8192, '0') + "7", std::string(8190, '0') + "1" + grinning},
        {"9223372036854775807", "9223372036854775808", std::string(20, '9')},
        // The cut leaves 1: uncut these read 12 and 0, and a pair just past the cut goes whole.
        {"1", std::string(8191, '0') + "12", std::string(8191, '0') + "1" + grinning},
    };
    const auto argvFor = [](const std::string& entry) {
        return withRange(seeded(entry, 202), "1", "5");
    };
    std::vector<std::string> outputs;
    for (const auto& group : groups) {
        const std::string first = successfulOutput(argvFor(group.front()));
        for (const auto& entry : group) {
            SCOPED_TRACE(entry.substr(0, 40));
            EXPECT_EQ(successfulOutput(argvFor(entry)), first);
        }
        for (const auto& other : outputs) EXPECT_NE(first, other) << group.front();
        outputs.push_back(first);
    }
}

TEST(EndToEnd, UnwritableOutputIsIgnored) {
    auto argv = seeded("704", 202);
    argv[1] = "1", argv[2] = "5";
    for (const Output output : {Output::closed, Output::invalidHandle, Output::readOnly,
                                Output::fullDevice, Output::brokenPipe}) {
        SCOPED_TRACE(static_cast<int>(output));
        // A write retried until it succeeds never ends here: stop at the first such run.
        for (const auto& given : {argv, argvOf(1)}) {
            const ProgramRun run = runProgram(given, output);
            ASSERT_FALSE(run.timedOut) << "killed after " << runDeadline.count() << " s";
            expectCleanExit(run);
        }
    }
}

TEST(EndToEnd, HostileArgumentsNeverTopple) {
#ifdef _WIN32
    // Fill the longest command line that Windows takes, less a margin, after the quoted name.
    const std::size_t room = maxCommandLineUnits - 64 - (wide(PUZZLE_PROGRAM).size() + 2);
    const std::size_t longEntry = (room - 2 * 14) / 2;  // two among 15 arguments, the rest "0"
    const std::size_t manyEntries = room / 2 + 1;       // each "0" and its blank
#else
    const std::size_t longEntry = 100000, manyEntries = 20000;
#endif
    const std::vector<std::vector<std::string>> argvs = {
        argvOf(3, {"\xFF\xFE\x80", "\xC0\xAF"}),  // bytes that are not UTF-8
        argvOf(16, {std::string(longEntry, '9'), std::string(longEntry, 'x')}),
        argvOf(manyEntries),  // past the entry limit
        seeded("-9223372036854775808"),
    };
    ASSERT_GT(longEntry, platform::maxEntryUnits);
    ASSERT_GT(manyEntries, platform::maxArgumentEntries);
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
