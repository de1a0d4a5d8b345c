/*
 * Accepts control codes, digits, comma and period in any mode, and letters and the blank only when
 * nMode equals TextMode.
 */
#include "configuration/KeyFilter.h"

namespace KeyFilter {

bool Allowed(qint16 nChar, qint32 nMode)
{
    if ((nChar >= 0 && nChar < 32) || (nChar >= '0' && nChar <= '9') || nChar == ',' ||
        nChar == '.')
        return true;
    if (nMode != TextMode)
        return false;
    return (nChar >= 'A' && nChar <= 'Z') || (nChar >= 'a' && nChar <= 'z') || nChar == ' ';
}

} // namespace KeyFilter
