/*
 * For every display format case, checks that the LIS screen's date-range caption covers today,
 * starting at the case's midnight text and ending at its last-second text.
 */
#include "LISScreenFixture.h"

#include "support/DisplayFormatCases.h"

namespace {

using LISFormatsTest = WithDisplayFormats<LISScreenFixture>;

TEST_P(LISFormatsTest, TheRangeReadsInTheChosenFormats)
{
    const DisplayFormatCase &c = GetParam();
    const QString day = c.Date(QDate::currentDate());
    const QString range = Open().lblDateTime.Caption();
    // Only the two ends are checked, and each is set off from the middle of the caption by two
    // spaces.
    EXPECT_TRUE(
        range.startsWith(day + QLatin1Char(' ') + QLatin1String(c.midnight) + QStringLiteral("  ")))
        << range.toStdString();
    EXPECT_TRUE(
        range.endsWith(QStringLiteral("  ") + day + QLatin1Char(' ') + QLatin1String(c.lastSecond)))
        << range.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, LISFormatsTest, testing::ValuesIn(DisplayFormatCases),
                         DisplayFormatCaseName);

} // namespace
