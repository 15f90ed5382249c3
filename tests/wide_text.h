// UTF-8 to UTF-16 for tests that talk to Windows; text that is not UTF-8 becomes U+FFFD.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

inline std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), units);
    return text;
}
