#include "QCLogFixture.h"

#include "support/DisplayFormatCases.h"
#include "support/MissingTool.h"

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

// The chart of the QC run report names its runs by their dates in the chosen form.
TEST_P(QCLogFormatsTest, TheReportsChartWritesItsDatesInTheChosenFormat)
{
    const DisplayFormatCase &c = GetParam();
    const QString tsh = QStringLiteral("TSH");
    const QDateTime dayBefore = FormatMoment.addDays(-1);
    StoreRun(QStringLiteral("THYROID"), 2, tsh, Mean(tsh, 2), dayBefore);
    StoreRun(QStringLiteral("THYROID"), 2, tsh, Mean(tsh, 2), FormatMoment);
    OpenLog(FormatMoment.date());
    ASSERT_EQ(Rows().size(), 1);
    ClickRow(1);
    const QString text = PrintSelected();
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(text.contains(c.Date(dayBefore.date()))) << text.toStdString();
    EXPECT_FALSE(text.contains(dayBefore.toString(QStringLiteral("MM-dd")))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, QCLogFormatsTest, testing::ValuesIn(DisplayFormatCases),
                         DisplayFormatCaseName);

} // namespace
