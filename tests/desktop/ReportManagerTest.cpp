/*
 * Prints each kind of numbered report through ReportManagerClass into the fixture's PDF folder and
 * checks the extracted text. The checks cover header fields, column headings, row values, the page
 * footer, and which parts are left out. Rows are built as the displays hand them over, as maps
 * from member names to values. Numbers without a report, or an output folder that cannot be
 * written, make PrintReport throw ComError. When the text is empty the tests skip or fail instead
 * of checking.
 */
#include "ReportFixture.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/desktop/ReportManagerClass.h"
#include "support/MissingTool.h"

#include <QDir>
#include <QFile>

namespace {

class ReportManagerTest : public ReportFixture
{
protected:
    // Prints through the shared ReportManagerClass and returns the PDF's text; an empty range is
    // the default.
    QString printedReport(qint32 number, qint32 recordID, const QVariantList &rows,
                          const QDateTime &from = {}, const QDateTime &to = {})
    {
        return printedText([&] { return m_reports.PrintReport(number, recordID, rows, from, to); });
    }

    ReportManagerClass m_reports;
};

// Builds a session event log row under the log's member names, with a fixed date, time and
// severity plus the given number and message.
QVariantMap EventRow(qint64 code, const char *message)
{
    return {{QStringLiteral("lEventNumber"), code},
            {QStringLiteral("sDate"), QStringLiteral("2024-01-31")},
            {QStringLiteral("sTime"), QStringLiteral("12:00:00")},
            {QStringLiteral("sSeverityLevel"), QStringLiteral("2")},
            {QStringLiteral("sEventMessage"), QString::fromUtf8(message)}};
}

TEST_F(ReportManagerTest, TheSessionEventLogIsATableUnderTheHeader)
{
    // Report 10 lists the three rows as a table under the header.
    const QString text =
        printedReport(10, 0,
                      {EventRow(30053, "Session started in standard mode."),
                       EventRow(31510, "An error occurred on the reagent status screen."),
                       EventRow(30055, "Session ended.")});
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    ExpectInOrder(text, {QStringLiteral("Session Event Log"), QStringLiteral("Laboratory:"),
                         QStringLiteral("Northside Clinical Lab"), QStringLiteral("Date:"),
                         QStringLiteral("Instrument:"), QStringLiteral("SN-20417"),
                         QStringLiteral("Operator:"), QStringLiteral("jdoe")});
    EXPECT_TRUE(text.contains(
        OnOneLine({QStringLiteral("Event Number"), QStringLiteral("Date"), QStringLiteral("Time"),
                   QStringLiteral("Severity Level"), QStringLiteral("Event Message")})))
        << text.toStdString();
    // The rows keep the order they were given, and all come before the single page's footer.
    ExpectInOrder(text, {QStringLiteral("30053"), QStringLiteral("31510"), QStringLiteral("30055"),
                         QStringLiteral("Page 1 of 1")});
    EXPECT_TRUE(text.contains(OnOneLine({QStringLiteral("31510"), QStringLiteral("2024-01-31"),
                                         QStringLiteral("12:00:00"), QStringLiteral("2"),
                                         QStringLiteral("An error occurred on the reagent")})));
    // No dates were passed, so no range line is printed.
    EXPECT_FALSE(text.contains(QStringLiteral("From")));
}

TEST_F(ReportManagerTest, AReportWithoutColumnsOfItsOwnPrintsEveryMemberWithItsRecordAndDates)
{
    const QDateTime from(QDate(2024, 1, 1), QTime(0, 0));
    const QDateTime to(QDate(2024, 1, 31), QTime(23, 59, 59));
    // Report 6 has no columns of its own, so its columns come from the members. QVariantMap sorts
    // the first row's keys to Accession and Cup, and Comment, found only in the second row,
    // follows them; A-1's row leaves that cell blank.
    const QString text = printedReport(
        6, 17,
        {QVariantMap{{QStringLiteral("Cup"), 5}, {QStringLiteral("Accession"), "A-1"}},
         QVariantMap{{QStringLiteral("Cup"), 6},
                     {QStringLiteral("Accession"), "B-2"},
                     {QStringLiteral("Comment"), "late"}}},
        from, to);
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    // Record ID 17 and the range appear in the header, with dates written month first and times
    // with seconds.
    ExpectInOrder(text, {QStringLiteral("Control Report"), QStringLiteral("Record 17"),
                         QStringLiteral("From 01/01/2024 00:00:00 to 01/31/2024 23:59:59")});
    EXPECT_TRUE(text.contains(OnOneLine(
        {QStringLiteral("Accession"), QStringLiteral("Cup"), QStringLiteral("Comment")})));
    EXPECT_TRUE(text.contains(OnOneLine({QStringLiteral("A-1"), QStringLiteral("5")})));
    EXPECT_TRUE(text.contains(
        OnOneLine({QStringLiteral("B-2"), QStringLiteral("6"), QStringLiteral("late")})));
}

// A row of the printed worklist as the worklist display hands it over: the texts of its cells.
QVariantMap WorklistRow(const QStringList &cells)
{
    // Cell i is stored under key i in the worklist's column order; fewer cells leave the later
    // keys unset.
    const char *keys[] = {"sCup",      "sType",   "sAccession", "sName",    "sTest",
                          "sDilution", "sKitLot", "sStatus",    "sLISTests"};
    QVariantMap row;
    for (qsizetype i = 0; i < cells.size(); ++i)
        row.insert(QLatin1String(keys[i]), cells[i]);
    return row;
}

// An adjustor's results printed automatically under the adjustment log's title are not log rows:
// they print by name rather than as an empty table.
TEST_F(ReportManagerTest, RowsWithNoneOfTheReportsColumnsPrintEveryMember)
{
    // Report 2, given rows with none of its own columns, prints them by member name as report 6
    // does.
    const QString text = printedReport(
        2, 0, {QVariantMap{{QStringLiteral("Cup"), 9}, {QStringLiteral("Test"), "TSH"}}}, {}, {});
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains(OnOneLine({QStringLiteral("Cup"), QStringLiteral("Test")})));
    EXPECT_TRUE(text.contains(OnOneLine({QStringLiteral("9"), QStringLiteral("TSH")})));
}

TEST_F(ReportManagerTest, ThePrintedWorklistShowsTheCellsOfTheDisplayUnderItsHeadings)
{
    const QString text =
        printedReport(13, 0,
                      {WorklistRow({"007", "P", "ACC-1", "Smith, John", "TSH", "  4", "",
                                    "Not started", "Pending LIS tests: FT4"}),
                       WorklistRow({"", "A", "", "", "TSH", "", "241", "Done", ""})});
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    EXPECT_TRUE(text.contains(OnOneLine(
        {QStringLiteral("Cup"), QStringLiteral("Type"), QStringLiteral("Accession"),
         QStringLiteral("Name"), QStringLiteral("Test"), QStringLiteral("Dilution"),
         QStringLiteral("Kit Lot"), QStringLiteral("Status"), QStringLiteral("LIS Tests")})))
        << text.toStdString();
    // The padded cup as the display shows it; an empty kit lot stays empty.
    EXPECT_TRUE(text.contains(
        OnOneLine({QStringLiteral("007"), QStringLiteral("P"), QStringLiteral("ACC-1"),
                   QStringLiteral("Smith, John"), QStringLiteral("TSH"), QStringLiteral("4"),
                   QStringLiteral("Not started")})))
        << text.toStdString();
    EXPECT_TRUE(text.contains(OnOneLine({QStringLiteral("A"), QStringLiteral("TSH"),
                                         QStringLiteral("241"), QStringLiteral("Done")})));
    // The empty kit lot is not printed as 0, and cells are not joined with bars.
    EXPECT_FALSE(text.contains(QStringLiteral("Kit Lot 0")));
    EXPECT_FALSE(text.contains(QStringLiteral("|")));
    // The creation time is a column only where the display shows it.
    EXPECT_FALSE(text.contains(QStringLiteral("Time")));
}

TEST_F(ReportManagerTest, ThePrintedWorklistHasTheCreationTimeWhenTheDisplayShowsIt)
{
    QVariantMap row = WorklistRow({"001", "C", "", "THYROID", "FT4", "  1", "4131", "Done", ""});
    // With sCreated present, a Time column appears between Status and LIS Tests.
    row.insert(QStringLiteral("sCreated"), QStringLiteral("12/14/2026 09:15:00"));
    const QString text = printedReport(13, 0, {row});
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    EXPECT_TRUE(text.contains(OnOneLine(
        {QStringLiteral("Status"), QStringLiteral("Time"), QStringLiteral("LIS Tests")})));
    EXPECT_TRUE(
        text.contains(OnOneLine({QStringLiteral("Done"), QStringLiteral("12/14/2026 09:15:00")})));
}

TEST_F(ReportManagerTest, ThePrintedAdjustmentLogShowsItsRowsUnderTheLogsHeadings)
{
    QVariantMap row;
    // The members carry the adjustment log's names, and the headings map them: nKitLot prints as
    // Kit Lot and sError as Status, with the number 101 written as 101.
    const std::pair<const char *, QVariant> members[] = {
        {"sTestName", QStringLiteral("TSH")},    {"nKitLot", 101},
        {"sDate", QStringLiteral("12/15/2026")}, {"sTime", QStringLiteral("01:33:53")},
        {"sError", QStringLiteral("FAILED")},    {"sSlope", QStringLiteral("11900.6987")},
        {"sIntercept", QStringLiteral("642")},
    };
    for (const auto &[key, value] : members)
        row.insert(QLatin1String(key), value);
    const QString text = printedReport(2, 0, {row});
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    EXPECT_TRUE(text.contains(
        OnOneLine({QStringLiteral("Test"), QStringLiteral("Kit Lot"), QStringLiteral("Date"),
                   QStringLiteral("Time"), QStringLiteral("Status"), QStringLiteral("Slope"),
                   QStringLiteral("Intercept")})))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        OnOneLine({QStringLiteral("TSH"), QStringLiteral("101"), QStringLiteral("12/15/2026"),
                   QStringLiteral("01:33:53"), QStringLiteral("FAILED"),
                   QStringLiteral("11900.6987"), QStringLiteral("642")})))
        << text.toStdString();
    // The raw member name never reaches the page.
    EXPECT_FALSE(text.contains(QStringLiteral("nKitLot")));
}

TEST_F(ReportManagerTest, ZeroDatesAndNoRowsPrintNeitherRangeNorColumns)
{
    // From is the zero date 1899-12-30 at midnight and To is empty, so no range prints. With no
    // rows the body reads "No entries.", and record 0 gives no Record line.
    const QString text = printedReport(2, 0, {}, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), {});
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    ExpectInOrder(text, {QStringLiteral("Adjustment Log"), QStringLiteral("No entries."),
                         QStringLiteral("Page 1 of 1")});
    EXPECT_FALSE(text.contains(QStringLiteral("From")));
    EXPECT_FALSE(text.contains(QStringLiteral("Record")));
}

TEST_F(ReportManagerTest, AReportNumberWithoutAReportIsRefusedAndPrintsNothing)
{
    // Each of these numbers throws ComError, and no PDF is left in the folder.
    for (const qint32 number : {0, 1, 11, 15}) {
        EXPECT_THROW(m_reports.PrintReport(number, 0, {EventRow(1, "x")}, {}, {}), ComError)
            << number;
    }
    EXPECT_TRUE(printouts().isEmpty());
}

TEST_F(ReportManagerTest, APrinterIsAvailableWhileTheReportsFolderCanBeWritten)
{
    EXPECT_TRUE(m_reports.PrinterAvailable());

    // A plain file named a-file means the output path a-file/reports/ cannot be created, so no
    // printer is available and printing throws.
    QFile blocker(tempPath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    New<Registry>()->Save(Settings::PathToReportOutput,
                          tempPath(QStringLiteral("a-file/reports/")));
    EXPECT_FALSE(m_reports.PrinterAvailable());
    EXPECT_THROW(m_reports.PrintReport(10, 0, {}, {}, {}), ComError);
}

} // namespace
