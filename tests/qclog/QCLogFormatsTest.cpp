#include "QCLogFixture.h"

#include "support/DisplayFormatCases.h"

namespace {

using QCLogFormatsTest = WithDisplayFormats<QCLogFixture>;

TEST_P(QCLogFormatsTest, RunsAndRangeReadInTheChosenFormats)
{
    const DisplayFormatCase &c = GetParam();
    const QString tsh = QStringLiteral("TSH");
    StoreRun(QStringLiteral("THYROID"), 2, tsh, Mean(tsh, 2), FormatMoment);
    frmQCLog &log = OpenLog(FormatMoment.date());
    const QString day = c.Date(FormatMoment.date());
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(Rows().first().section(QLatin1Char('|'), 1, 1),
              day + QStringLiteral("  ") + c.Time());
    EXPECT_EQ(log.lblDateTimeValue.Caption(),
              QStringLiteral("%1 %2 To %1 %3")
                  .arg(day, QLatin1String(c.midnight), QLatin1String(c.lastSecond)));
}

INSTANTIATE_TEST_SUITE_P(Formats, QCLogFormatsTest, testing::ValuesIn(DisplayFormatCases),
                         DisplayFormatCaseName);

} // namespace
