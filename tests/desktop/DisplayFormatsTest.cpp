/*
 * Runs each case of DisplayFormatCases against three places that write dates: the session event
 * log's listing, a printed report and the template editor's preview. Each case supplies the
 * expected text of a date, of the time and of the date-time at FormatMoment. The tests compare
 * what each place writes with that text.
 */
#include "ReportFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "platform/desktop/EditReportClass.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/services/SessionEventLogClass.h"
#include "support/DisplayFormatCases.h"

#include <QDate>
#include <QRegularExpression>

namespace {

using DisplayFormatsTest = WithDisplayFormats<ReportFixture>;

TEST_P(DisplayFormatsTest, TheSessionEventLogListsEachEventInTheChosenFormats)
{
    SessionEventRecord record;
    record.DateTime = FormatMoment;
    record.Number = 30053;
    record.Message = QStringLiteral("Session started in standard mode.");
    New<SessionEventStore>()->Add(record);
    SessionEventLogClass log;
    const QList<SessionEventItem> items =
        log.GetEvents(log.CountEvents(FormatMoment.addSecs(-1), FormatMoment.addSecs(1)), 1, 20);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].sDate, GetParam().Date(FormatMoment.date()));
    EXPECT_EQ(items[0].sTime, GetParam().Time());
}

// The header's date, a date-time member of a row and the range all follow the display page.
TEST_P(DisplayFormatsTest, APrintoutWritesItsDatesAndTimesInTheChosenFormats)
{
    ReportManagerClass reports;
    const QString text = printedText([&] {
        return reports.PrintReport(
            6, 0,
            {QVariantMap{{QStringLiteral("Cup"), 5}, {QStringLiteral("Completed"), FormatMoment}}},
            FormatMoment, FormatMoment.addDays(1));
    });
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains(GetParam().DateTime())) << text.toStdString();
    // A twelve-hour time ends in AM or PM, so a trailing 'M' decides which header pattern to
    // expect.
    const bool twelveHours = GetParam().Time().endsWith(QLatin1Char('M'));
    // The header holds today's date in the chosen format followed by a time. In the 24-hour case
    // the lookahead rejects a trailing AM or PM.
    const QRegularExpression header(
        QStringLiteral("Date: ") +
        QRegularExpression::escape(GetParam().Date(QDate::currentDate())) +
        (twelveHours ? QStringLiteral(" \\d\\d:\\d\\d:\\d\\d [AP]M")
                     : QStringLiteral(" \\d\\d:\\d\\d:\\d\\d(?! [AP]M)")));
    EXPECT_TRUE(text.contains(header)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("2024-01-31")));
}

// The template editor's example patient reads as the printed report would.
TEST_P(DisplayFormatsTest, TheTemplatePreviewWritesItsDatesInTheChosenFormat)
{
    const QString preview =
        EditReportClass::PreviewOf(QStringLiteral("TITLE Long\nTEXT {Birthdate} / {TimeRead}"));
    // The trailing space requires a time after the TimeRead date, while the birthdate stands alone
    // before the slash.
    EXPECT_TRUE(preview.contains(GetParam().Date(QDate(1970, 3, 14)) + QStringLiteral(" / ") +
                                 GetParam().Date(QDate(2026, 1, 17)) + QLatin1Char(' ')))
        << preview.toStdString();
    EXPECT_FALSE(preview.contains(QStringLiteral("1970-03-14"))) << preview.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, DisplayFormatsTest, testing::ValuesIn(DisplayFormatCases),
                         DisplayFormatCaseName);

} // namespace
