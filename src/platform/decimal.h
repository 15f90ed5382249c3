#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

struct Decimal {
    std::int64_t value;
    bool wellFormed;  // a sign and digits only, and within the signed 64-bit range
};

// Reads an optional + or - and decimal digits. A text that is no number gives 0; a number too
// large for 64 bits gives the signed extreme on its side. Never fails.
Decimal readDecimal(std::string_view text);

}  // namespace platform
