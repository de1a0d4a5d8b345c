/*
 * Reports whether an assay type is one of six listed types that get ranges, and whether a name
 * equals RepetitiveTest exactly.
 */
#include "configuration/RangedTests.h"

namespace RangedTests {

bool HasRanges(qint16 nAssayType)
{
    static constexpr qint16 Types[] = {1, 2, 3, 10, 26, 27};
    for (const qint16 type : Types) {
        if (type == nAssayType)
            return true;
    }
    return false;
}

bool IsRepetitiveTest(const QString &sTestName)
{
    return sTestName == RepetitiveTest;
}

} // namespace RangedTests
