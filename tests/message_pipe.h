// A message-mode pipe (Windows): each WriteFile into it arrives as one message, so a test can see
// how output was cut into writes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct MessagePipe {
    HANDLE reader = INVALID_HANDLE_VALUE;
    HANDLE writer = INVALID_HANDLE_VALUE;  // inheritable, to be handed to a child
};

inline MessagePipe openMessagePipe() {
    static unsigned serial = 0;
    const std::wstring name = L"\\\\.\\pipe\\reverse-puzzle-test-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++serial);
    MessagePipe pipe;
    pipe.reader = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_INBOUND,
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
        1 << 16, 0, nullptr);
    if (pipe.reader == INVALID_HANDLE_VALUE) return pipe;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    pipe.writer =
        CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING, 0, nullptr);
    return pipe;
}

inline void closeHandle(HANDLE& handle) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
}

// Appends the messages waiting in the pipe, each whole, without blocking. False once the pipe is
// empty and its writer has gone.
inline bool takeMessages(HANDLE reader, std::vector<std::string>& messages) {
    for (;;) {
        DWORD waiting = 0;
        if (!PeekNamedPipe(reader, nullptr, 0, nullptr, &waiting, nullptr)) return false;
        if (waiting == 0) return true;
        std::string message;
        char buffer[4096];
        DWORD got = 0;
        while (!ReadFile(reader, buffer, sizeof buffer, &got, nullptr) &&
               GetLastError() == ERROR_MORE_DATA) {
            message.append(buffer, got);
        }
        message.append(buffer, got);
        messages.push_back(std::move(message));
    }
}
