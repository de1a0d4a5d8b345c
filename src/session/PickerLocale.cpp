#include "session/PickerLocale.h"

#include <array>

namespace {

constexpr std::array<qint32, 10> PickerLocales = {1033, 1036, 1031, 1040, 2070,
                                                  1034, 1045, 1055, 2052, 1049};

} // namespace

qint32 PickerLocaleOf(qint32 nLanguage)
{
    // The index picks the table entry in order; a negative index, or one of 10 and above, falls
    // back to the first entry.
    return nLanguage >= 0 && nLanguage < qint32(PickerLocales.size())
               ? PickerLocales[static_cast<std::size_t>(nLanguage)]
               : PickerLocales[0];
}
