// Runs the built program as a user would, with its standard output sent where a test asks.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

enum class Output {
    captured,       // a file the test reads back
    packets,        // a pipe that keeps each write apart (packet mode on Linux, message mode on
                    // Windows), read while the program runs; ProgramRun::writes lists them
    closed,         // no standard output at all
    invalidHandle,  // a handle that names nothing (Windows; wine gives none); elsewhere as closed
    readOnly,       // open for reading only, so every write is refused
    fullDevice,     // every write fails for lack of space
    brokenPipe,     // a pipe whose reader has gone
};

// How long one run may take before it is killed: a hang must fail its test, not stall the suite.
// A run takes milliseconds; this is generous for a loaded machine, wine and the sanitizers.
inline constexpr std::chrono::seconds runDeadline{30};

struct ProgramRun {
    bool exitedNormally = false;
    bool timedOut = false;  // killed at runDeadline
    int exitStatus = -1;
    std::string standardOutput;
    std::vector<std::string> writes;  // with Output::packets: each write as it came
    std::string standardError;
    std::string failure;  // why the runner could not start or watch the program, if it could not
};

// The longest command line Windows starts a program with, in UTF-16 units before its final NUL.
inline constexpr std::size_t maxCommandLineUnits = 32766;

// argv as the program receives it, its name first.
ProgramRun runProgram(const std::vector<std::string>& argv, Output output = Output::captured);

// The program started with this command line, its name first, as it stands: Windows only, where
// the program splits its command line itself.
ProgramRun runCommandLine(const std::string& commandLine, Output output = Output::captured);
