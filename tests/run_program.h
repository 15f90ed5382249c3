// Runs the built program as a user would, with its standard output sent where a test asks.
#pragma once

#include <string>
#include <vector>

enum class Output {
    captured,       // a file the test reads back
    closed,         // no standard output at all
    invalidHandle,  // a handle that names nothing (Windows; wine gives none); elsewhere as closed
    readOnly,       // open for reading only, so every write is refused
    fullDevice,     // every write fails for lack of space
    brokenPipe,     // a pipe whose reader has gone
};

struct ProgramRun {
    bool exitedNormally = false;
    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
};

// argv as the program receives it, its name first.
ProgramRun runProgram(const std::vector<std::string>& argv, Output output = Output::captured);

// The program started with this command line, its name first, as it stands: Windows only, where
// the program splits its command line itself.
ProgramRun runCommandLine(const std::string& commandLine, Output output = Output::captured);
