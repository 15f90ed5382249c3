#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "run_program.h"

#ifndef PUZZLE_PROGRAM
#error "PUZZLE_PROGRAM must name the program under test"
#endif

namespace {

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

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& argv, Output output) {
    const std::string outPath = temporaryFile();
    const std::string errPath = temporaryFile();
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const auto& entry : argv) pointers.push_back(const_cast<char*>(entry.c_str()));
    pointers.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (output == Output::brokenPipe) {
        if (pipe(pipeEnds) != 0) return {};
        close(pipeEnds[0]);  // before the fork, so no reader ever exists
    }

    const pid_t child = fork();
    if (child == 0) {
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
            case Output::brokenPipe:
                dup2(pipeEnds[1], STDOUT_FILENO);
                break;
        }
        execv(PUZZLE_PROGRAM, pointers.data());
        _exit(127);
    }
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);

    ProgramRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitedNormally = true;
        run.exitStatus = WEXITSTATUS(status);
    }
    run.standardOutput = readAndRemove(outPath);
    run.standardError = readAndRemove(errPath);
    return run;
}
