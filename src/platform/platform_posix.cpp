#include <signal.h>
#include <time.h>
#include <unistd.h>

#include "platform/argument_limits.h"
#include "platform/platform.h"

namespace platform {

std::vector<std::string> argumentList(int argc, char** argv) {
    return limitedArgumentList(argc, argv);
}

std::int64_t clockNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Unsigned, so that a clock past the year 2262 wraps instead of overflowing.
    const auto nanoseconds = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000U +
                             static_cast<std::uint64_t>(now.tv_nsec);
    return static_cast<std::int64_t>(nanoseconds);
}

void prepareStandardOutput() {
    // A reader that has gone must cost us a line, not the process: take EPIPE instead of SIGPIPE.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

void writeStandardOutput(std::string_view text) {
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace platform
