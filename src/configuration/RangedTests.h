#pragma once

#include <QString>
#include <QtGlobal>

// Which tests the range and assay-option pages list: the assay types that get reference
// ranges, and on the assay-option page also the one test with repetitive testing.
namespace RangedTests {
inline const QString RepetitiveTest = QStringLiteral("HBS");

bool HasRanges(qint16 nAssayType);
// Exact and case-sensitive: a test named "hbs" is an ordinary test.
bool IsRepetitiveTest(const QString &sTestName);
} // namespace RangedTests
