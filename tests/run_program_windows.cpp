#include <windows.h>

#include <algorithm>
#include <string>

#include "message_pipe.h"
#include "run_program.h"
#include "wide_text.h"

#ifndef PUZZLE_PROGRAM
#error "PUZZLE_PROGRAM must name the program under test"
#endif

namespace {

// One argument quoted so that the platform's splitting gives it back unchanged: backslashes are
// literal except in a run that ends at a quote, where they and the quote need escaping.
std::string quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string text = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        text += c;
        backslashes = 0;
    }
    text.append(2 * backslashes, '\\');
    return text + "\"";
}

std::string commandLineOf(const std::vector<std::string>& argv) {
    // The program's name follows rules of its own: quotes only, no escapes.
    std::string line = "\"" + (argv.empty() ? std::string() : argv[0]) + "\"";
    for (std::size_t i = 1; i < argv.size(); ++i) line += " " + quoted(argv[i]);
    return line;
}

SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

// A file of its own that the child writes through an inherited handle and that goes on close.
HANDLE temporaryFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"pz", 0, path) == 0) {
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inheritable, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string readAndClose(HANDLE file) {
    std::string text;
    if (file == INVALID_HANDLE_VALUE) return text;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

HANDLE readOnly() {
    return CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                       OPEN_EXISTING, 0, nullptr);
}

// Windows has no full device of its own. Under wine the host's /dev/full is reachable through
// drive Z:, and its writes fail for lack of space; elsewhere a read-only handle stands in.
HANDLE fullDevice() {
    const HANDLE full = CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_WRITE, &inheritable,
                                    OPEN_EXISTING, 0, nullptr);
    return full != INVALID_HANDLE_VALUE ? full : readOnly();
}

using Clock = std::chrono::steady_clock;

DWORD millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// A job that ends the program with this process. Wine starts a child detached from its parent on
// the host, so a test killed at its timeout would otherwise leave a hanging program behind.
HANDLE killedWithThisProcess() {
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

// Waits for the child's exit, reading its messages meanwhile when there is a pipe, or kills it at
// the deadline.
void waitForExit(HANDLE process, HANDLE reader, ProgramRun& run) {
    const auto deadline = Clock::now() + runDeadline;
    const DWORD pause = reader != INVALID_HANDLE_VALUE ? 2 : INFINITE;
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT) {
        // Read as the program writes, so that a full pipe can never hold it up.
        if (reader != INVALID_HANDLE_VALUE) takeMessages(reader, run.writes);
        waited = WaitForSingleObject(process, std::min(pause, millisecondsUntil(deadline)));
        if (waited == WAIT_TIMEOUT && Clock::now() >= deadline) break;
    }
    if (waited != WAIT_OBJECT_0) {
        run.timedOut = waited == WAIT_TIMEOUT;
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 10'000);
        return;
    }
    // Its writes are all in the pipe once it has exited.
    if (reader != INVALID_HANDLE_VALUE) takeMessages(reader, run.writes);
    DWORD status = 0;
    if (GetExitCodeProcess(process, &status)) {
        run.exitedNormally = true;  // a crash shows in the status, e.g. 0xC0000005
        run.exitStatus = static_cast<int>(status);
    }
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& argv, Output output) {
    return runCommandLine(commandLineOf(argv), output);
}

ProgramRun runCommandLine(const std::string& commandLine, Output output) {
    ProgramRun run;
    std::wstring line = wide(commandLine);
    // Windows refuses a longer command line; wine would take it, and hide a test that does not fit.
    if (line.size() > maxCommandLineUnits) {
        run.failure = "a command line of " + std::to_string(line.size()) + " units";
        return run;
    }
    const HANDLE out = temporaryFile();
    const HANDLE err = temporaryFile();
    HANDLE given = nullptr;  // what the child gets as standard output; closed stays without one
    MessagePipe pipe;
    switch (output) {
        case Output::captured:
            given = out;
            break;
        case Output::packets:
            pipe = openMessagePipe();
            given = pipe.writer;
            break;
        case Output::closed:
            break;
        case Output::invalidHandle:
            given = INVALID_HANDLE_VALUE;
            break;
        case Output::readOnly:
            given = readOnly();
            break;
        case Output::fullDevice:
            given = fullDevice();
            break;
        case Output::brokenPipe: {
            HANDLE reader = nullptr;
            if (!CreatePipe(&reader, &given, &inheritable, 0)) given = nullptr;
            if (reader != nullptr) CloseHandle(reader);  // no reader ever exists
            break;
        }
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = given;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring program = wide(PUZZLE_PROGRAM);

    const HANDLE job = killedWithThisProcess();
    // Suspended until it is in the job, so that nothing it does escapes it.
    const bool started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED, nullptr, nullptr, &startup, &process);
    if (started) {
        if (job != nullptr) AssignProcessToJobObject(job, process.hProcess);
        ResumeThread(process.hThread);
    } else {
        run.failure = "CreateProcessW: error " + std::to_string(GetLastError());
    }
    // Only the child holds the write end now, so the pipe breaks when it exits.
    if (given != nullptr && given != INVALID_HANDLE_VALUE && given != out) CloseHandle(given);
    if (started) {
        waitForExit(process.hProcess, pipe.reader, run);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (job != nullptr) CloseHandle(job);
    closeHandle(pipe.reader);
    run.standardOutput = readAndClose(out);  // left empty when the writes went to a pipe
    for (const auto& piece : run.writes) run.standardOutput += piece;
    run.standardError = readAndClose(err);
    return run;
}
