// Any text: the conversion never fails and agrees with the reference on value and form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "platform/decimal.h"
#include "reference_decimal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::Decimal read = platform::readDecimal(text);
    const platform::Decimal expected = referenceDecimal(text);
    check(read.value == expected.value, "the value agrees with the reference");
    check(read.wellFormed == expected.wellFormed, "well-formedness agrees with the reference");
    return 0;
}
