#include "platform/argument_limits.h"

#include <algorithm>

namespace platform {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of text, or 0 if there is none.
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;   // bounds of the second byte, which rule out overlong forms,
    unsigned char high = 0xBF;  // surrogates and values beyond U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) return 0;
    }
    return length;
}

}  // namespace

std::string cutToUtf16Units(std::string_view utf8, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t end = 0;
    while (end < utf8.size() && units < maxUnits) {
        std::size_t length = sequenceLength(utf8.substr(end));
        const std::size_t needed = length == 4 ? 2 : 1;
        if (length == 0) length = 1;
        if (units + needed > maxUnits) {
            return std::string(utf8.substr(0, end)) + "\xEF\xBF\xBD";
        }
        units += needed;
        end += length;
    }
    return std::string(utf8.substr(0, end));
}

std::vector<std::string> limitedArgumentList(int argc, const char* const* argv) {
    const std::size_t count = std::min<std::size_t>(argc > 0 ? argc : 0, maxArgumentEntries);
    std::vector<std::string> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view entry = argv[i] != nullptr ? argv[i] : "";
        // No sequence has more UTF-16 units than bytes, so a short entry needs no cut: it is
        // built in place, without counting or a copy to move in.
        if (entry.size() <= maxEntryUnits) {
            entries.emplace_back(entry);
        } else {
            entries.push_back(cutToUtf16Units(entry));
        }
    }
    return entries;
}

}  // namespace platform
