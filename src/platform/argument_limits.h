// The argument list the run sees: the same limits on every platform, counted in UTF-16 units
// because that is what the Windows command line is made of.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::size_t maxArgumentEntries = 8192;
inline constexpr std::size_t maxEntryUnits = 8192;

// The first maxUnits UTF-16 units of a UTF-8 text, as UTF-8. A character beyond U+FFFF counts two
// units; when the cut splits one, its first half becomes U+FFFD, as Windows converts a lone
// surrogate. A byte that is not part of well-formed UTF-8 counts one unit and is kept as it is.
std::string cutToUtf16Units(std::string_view utf8, std::size_t maxUnits = maxEntryUnits);

// argv[0..argc) limited to maxArgumentEntries entries (later ones are dropped), each cut as above.
std::vector<std::string> limitedArgumentList(int argc, const char* const* argv);

}  // namespace platform
