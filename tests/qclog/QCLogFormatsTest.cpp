#include "QCLogFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "platform/store/SqlQuery.h"
#include "support/DisplayFormatCases.h"
#include "support/MissingTool.h"

namespace {

class QCLogFormatsTest : public WithDisplayFormats<QCLogFixture>
{
protected:
    // The one run of FormatMoment and today's range, both as the case writes them.
    void ExpectShownInTheFormats(const DisplayFormatCase &c)
    {
        const QString day = c.Date(FormatMoment.date());
        ASSERT_EQ(Rows().size(), 1);
        EXPECT_EQ(Rows().first().section(QLatin1Char('|'), 1, 1),
                  day + QStringLiteral("  ") + c.Time());
        EXPECT_EQ(Log().lblDateTimeValue.Caption(),
                  QStringLiteral("%1 %2 To %1 %3")
                      .arg(day, QLatin1String(c.midnight), QLatin1String(c.lastSecond)));
    }
};

TEST_P(QCLogFormatsTest, RunsAndRangeReadInTheChosenFormats)
{
    const QString tsh = QStringLiteral("TSH");
    StoreRun(QStringLiteral("THYROID"), 2, tsh, Mean(tsh, 2), FormatMoment);
    OpenLog(FormatMoment.date());
    ExpectShownInTheFormats(GetParam());
}

// The formats are changed on the settings screen while the log stays loaded: at its next
// showing the range reads in the new formats as its rows do.
TEST_P(QCLogFormatsTest, AFormatChangedInTheSettingsShowsInTheRangeAsInTheRows)
{
    const DisplayFormatCase &c = GetParam();
    const DisplayFormatCase &before = DisplayFormatCases[c.date == 1 ? 2 : 0];
    const auto saveFormats = [this](const DisplayFormatCase &formats) {
        SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_DateFormat = :date,"
                                            " Config_TimeFormat = :time"))
            .bind(QStringLiteral(":date"), formats.date)
            .bind(QStringLiteral(":time"), formats.time)
            .exec();
    };
    const QString tsh = QStringLiteral("TSH");
    StoreRun(QStringLiteral("THYROID"), 2, tsh, Mean(tsh, 2), FormatMoment);
    saveFormats(before);
    frmQCLog &log = OpenLog(FormatMoment.date());
    ASSERT_NO_FATAL_FAILURE(ExpectShownInTheFormats(before));

    saveFormats(c);
    log.Hide();
    ControlsTest::ShowActive(log);
    ExpectShownInTheFormats(c);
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
