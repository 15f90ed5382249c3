// What the operating system gives the run. One implementation per platform, chosen by the build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The process's arguments as UTF-8, program name first, within the limits of argument_limits.h.
// Where the platform keeps its own command line, argc and argv are not consulted.
std::vector<std::string> argumentList(int argc, char** argv);

#ifdef _WIN32
// The list that argumentList makes from a given command line, for tests.
std::vector<std::string> argumentListOf(const wchar_t* commandLine);
#endif

// Wall-clock UTC in nanoseconds since 1970-01-01 00:00:00.
std::int64_t clockNanoseconds();

// Makes standard output safe to write to whatever it is connected to; call once, first.
void prepareStandardOutput();

// Hands text to standard output in exactly one write. A short or failed write is not retried or
// reported: the run's output is advisory and nothing it does afterwards may depend on it.
void writeStandardOutput(std::string_view text);

}  // namespace platform
