/*
 * Classifies a code point by fixed ranges: anything below 0x20, 0x7F through 0x9F, and U+2028 and
 * U+2029 are controls, and every other value is not.
 */
#include "rules/ControlCharacters.h"

namespace ControlCharacters {

bool IsControl(char32_t c)
{
    constexpr char32_t Delete = 0x7F;
    constexpr char32_t LastC1 = 0x9F;
    constexpr char32_t LineSeparator = 0x2028;
    constexpr char32_t ParagraphSeparator = 0x2029;
    return c < 0x20 || (c >= Delete && c <= LastC1) || c == LineSeparator ||
           c == ParagraphSeparator;
}

} // namespace ControlCharacters
