#include "ReportFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/services/SessionEventLogClass.h"
#include "platform/store/SqlQuery.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// A moment as each choice of the display page writes it.
struct FormatCase
{
    const char *name;
    qint32 date;
    qint32 time;
    const char *dateText;   // 31 January 2024
    const char *timeText;   // 13:05:09
    const char *headerDate; // a pattern of the printing day and minute
};

const QDateTime Moment(QDate(2024, 1, 31), QTime(13, 5, 9));

class DisplayFormatsTest : public ReportFixture, public testing::WithParamInterface<FormatCase>
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_DateFormat = :date,"
                                            " Config_TimeFormat = :time"))
            .bind(QStringLiteral(":date"), GetParam().date)
            .bind(QStringLiteral(":time"), GetParam().time)
            .exec();
    }

    QString dateTime() const
    {
        return QString::fromLatin1(GetParam().dateText) + QLatin1Char(' ') +
               QString::fromLatin1(GetParam().timeText);
    }
};

TEST_P(DisplayFormatsTest, TheSessionEventLogListsEachEventInTheChosenFormats)
{
    SessionEventRecord record;
    record.DateTime = Moment;
    record.Number = 30053;
    record.Message = QStringLiteral("Session started in standard mode.");
    New<SessionEventStore>()->Add(record);
    SessionEventLogClass log;
    const QList<SessionEventItem> items =
        log.GetEvents(log.CountEvents(Moment.addSecs(-1), Moment.addSecs(1)), 1, 20);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].sDate, QString::fromLatin1(GetParam().dateText));
    EXPECT_EQ(items[0].sTime, QString::fromLatin1(GetParam().timeText));
}

// The header's date, a date-time member of a row and the range all follow the display page.
TEST_P(DisplayFormatsTest, APrintoutWritesItsDatesAndTimesInTheChosenFormats)
{
    ReportManagerClass reports;
    const QString text = printedText([&] {
        return reports.PrintReport(
            6, 0, {QVariantMap{{QStringLiteral("Cup"), 5}, {QStringLiteral("Completed"), Moment}}},
            Moment, Moment.addDays(1));
    });
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains(dateTime())) << text.toStdString();
    const QRegularExpression header(QStringLiteral("Date: ") +
                                    QString::fromLatin1(GetParam().headerDate));
    EXPECT_TRUE(text.contains(header)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("2024-01-31")));
    EXPECT_FALSE(text.contains(QDate::currentDate().toString(Qt::ISODate)));
}

INSTANTIATE_TEST_SUITE_P(Formats, DisplayFormatsTest,
                         testing::Values(FormatCase{"MonthFirst24", 1, 1, "01/31/2024", "13:05:09",
                                                    R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"},
                                         FormatCase{"DayFirst24", 2, 1, "31/01/2024", "13:05:09",
                                                    R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"},
                                         FormatCase{"YearFirst12", 3, 2, "2024/01/31",
                                                    "01:05:09 PM",
                                                    R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d [AP]M)"},
                                         FormatCase{"DayFirst12", 2, 2, "31/01/2024", "01:05:09 PM",
                                                    R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d [AP]M)"}),
                         [](const auto &info) { return info.param.name; });

} // namespace
