/*
 * Runs the program in a forked child with its standard output wired as the test asks, then gathers
 * what it wrote and how it ended. Captured output and standard error go through temporary files,
 * packets through a pipe that is read while the child runs. Reading comes before waiting, both
 * against one deadline, and a child that outlives it is killed. The files are read and removed
 * after that.
 */
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "run_program.h"

#ifndef PUZZLE_PROGRAM
#error "PUZZLE_PROGRAM must name the program under test"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// mkstemp creates the file and writes its final name over the X's in path. The descriptor is
// closed because the child opens the file by name.
std::string temporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/puzzle-run-XXXXXX";
    const int descriptor = mkstemp(path.data());
    if (descriptor >= 0) close(descriptor);
    return path;
}

std::string readAndRemove(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    unlink(path.c_str());
    return text;
}

// Rounded up so that a last fraction of a millisecond still waits, and kept at 0 or above because
// poll takes a negative timeout as no limit.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Each read of a packet-mode pipe returns one write whole, provided the buffer can hold it.
// Returns when every writer has closed it, or at the deadline.
void readPackets(int reader, Clock::time_point deadline, std::vector<std::string>& writes) {
    // Packet mode splits writes longer than PIPE_BUF, so no packet exceeds this buffer.
    char packet[PIPE_BUF];
    for (;;) {
        pollfd ready{reader, POLLIN, 0};
        if (poll(&ready, 1, millisecondsUntil(deadline)) <= 0) return;
        const ssize_t got = read(reader, packet, sizeof packet);
        if (got <= 0) return;
        writes.emplace_back(packet, static_cast<std::size_t>(got));
    }
}

// The child's exit, or its kill at the deadline.
void waitForExit(pid_t child, Clock::time_point deadline, ProgramRun& run) {
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
        const timespec pause{0, 1'000'000};
        nanosleep(&pause, nullptr);
    }
    // Still 0 means the deadline passed. The second waitpid reaps the killed child, and exitStatus
    // stays -1.
    if (waited == 0) {
        run.timedOut = true;
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return;
    }
    // A child ended by a signal leaves exitedNormally false.
    if (waited == child && WIFEXITED(status)) {
        run.exitedNormally = true;
        run.exitStatus = WEXITSTATUS(status);
    }
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& argv, Output output) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const auto& entry : argv) pointers.push_back(const_cast<char*>(entry.c_str()));
    // execv finds the end of the list by this null pointer.
    pointers.push_back(nullptr);

    ProgramRun run;
    // -1 marks an end that is not open; the checks after the fork rely on it.
    int pipeEnds[2] = {-1, -1};
    const int pipeFlags = O_CLOEXEC | (output == Output::packets ? O_DIRECT : 0);
    if ((output == Output::packets || output == Output::brokenPipe) &&
        pipe2(pipeEnds, pipeFlags) != 0) {
        run.failure = std::string("pipe2: ") + std::strerror(errno);
        return run;
    }
    if (output == Output::brokenPipe) {
        close(pipeEnds[0]);  // before the fork, so no reader ever exists
        pipeEnds[0] = -1;
    }
    const std::string outPath = temporaryFile();
    const std::string errPath = temporaryFile();

    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // A test killed at its timeout takes the program with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, the death signal will never come; a changed
        // parent id reveals that.
        if (getppid() != parent) _exit(127);
        const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
        dup2(err, STDERR_FILENO);
        switch (output) {
            case Output::captured:
                dup2(open(outPath.c_str(), O_WRONLY | O_TRUNC), STDOUT_FILENO);
                break;
            case Output::closed:
            case Output::invalidHandle:
                close(STDOUT_FILENO);
                break;
            case Output::readOnly:
                dup2(open("/dev/null", O_RDONLY), STDOUT_FILENO);
                break;
            case Output::fullDevice:
                dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
                break;
            case Output::packets:
            case Output::brokenPipe:
                dup2(pipeEnds[1], STDOUT_FILENO);  // dup2 clears close-on-exec on the copy
                break;
        }
        execv(PUZZLE_PROGRAM, pointers.data());
        // Reached when execv fails. 127 becomes the exit status, and _exit skips the exit handlers
        // and buffered output copied from the test process.
        _exit(127);
    }
    if (child < 0) run.failure = std::string("fork: ") + std::strerror(errno);
    // If the parent kept its write end, reading would never see the end of the stream and would
    // last until the deadline.
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);

    const auto deadline = Clock::now() + runDeadline;
    if (pipeEnds[0] >= 0) {
        // Read as the program writes, so that a full pipe can never hold it up.
        if (child > 0) readPackets(pipeEnds[0], deadline, run.writes);
        close(pipeEnds[0]);
    }
    if (child > 0) waitForExit(child, deadline, run);
    run.standardOutput = readAndRemove(outPath);  // left empty when the writes went to a pipe
    for (const auto& piece : run.writes) run.standardOutput += piece;
    run.standardError = readAndRemove(errPath);
    return run;
}
