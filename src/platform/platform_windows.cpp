#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <memory>

#include "platform/argument_limits.h"
#include "platform/platform.h"

namespace platform {
namespace {

// An entry's first maxEntryUnits UTF-16 units as UTF-8. Windows turns a lone surrogate, such as
// the half of a pair that the cut leaves, into U+FFFD, as cutToUtf16Units does for UTF-8 input.
std::string cutToUtf8(std::wstring_view entry) {
    entry = entry.substr(0, maxEntryUnits);
    if (entry.empty()) return {};
    const int units = static_cast<int>(entry.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, entry.data(), units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(bytes, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, entry.data(), units, text.data(), bytes, nullptr, nullptr);
    return text;
}

// CommandLineToArgvW's block is the caller's to free, also when making the list throws.
struct LocalFreeDeleter {
    void operator()(wchar_t** block) const { LocalFree(block); }
};

}  // namespace

std::vector<std::string> argumentListOf(const wchar_t* commandLine) {
    int count = 0;
    const std::unique_ptr<wchar_t*[], LocalFreeDeleter> entries(
        CommandLineToArgvW(commandLine, &count));
    if (entries == nullptr) return {};
    const std::size_t kept = std::min<std::size_t>(count > 0 ? count : 0, maxArgumentEntries);
    std::vector<std::string> list;
    list.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) list.push_back(cutToUtf8(entries[i]));
    return list;
}

std::vector<std::string> argumentList(int, char**) { return argumentListOf(GetCommandLineW()); }

std::int64_t clockNanoseconds() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    // 100 ns units since 1601. Unsigned, so that a clock before 1970 or past 2262 wraps instead of
    // overflowing.
    constexpr std::uint64_t unitsFrom1601To1970 = 116'444'736'000'000'000U;
    const std::uint64_t units =
        static_cast<std::uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
    return static_cast<std::int64_t>((units - unitsFrom1601To1970) * 100U);
}

void prepareStandardOutput() {
    // Nothing to do: WriteFile sends the bytes as they are (no text mode, no byte-order mark), and
    // a pipe whose reader has gone fails the write without raising anything. The console's code
    // page is left alone: every byte the run prints is ASCII, the same in all of them.
}

void writeStandardOutput(std::string_view text) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    // INVALID_HANDLE_VALUE is also the pseudo handle of the process itself: never write to it.
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;  // a console write needs somewhere to put its count
    WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace platform
