// Runs the built program as a user would, with its standard output sent where a test asks.
#pragma once

#include <string>
#include <vector>

enum class Output {
    captured,    // a file the test reads back
    closed,      // no standard output at all
    fullDevice,  // every write fails for lack of space
    brokenPipe,  // a pipe whose reader has gone
};

struct ProgramRun {
    bool exitedNormally = false;
    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
};

// argv as the program receives it, its name first.
ProgramRun runProgram(const std::vector<std::string>& argv, Output output = Output::captured);
