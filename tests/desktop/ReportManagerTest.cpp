#include "PdfFile.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/services/RegisterServices.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>

namespace {

class ReportManagerTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterServiceComponents();
        Printer::setSystemPrinterAllowed(false);
        New<Registry>()->Save(Settings::PathToReportOutput, reportsDir() + QLatin1Char('/'));
    }

    void TearDown() override
    {
        ComponentRegistry::instance().clear();
        AppFixture::TearDown();
    }

    QString reportsDir() const { return tempPath(QStringLiteral("reports")); }

    QStringList printouts() const { return QDir(reportsDir()).entryList(QDir::Files, QDir::Name); }

    // Prints and returns the text of the one PDF file the report became.
    QString printedText(qint32 number, qint32 recordID, const QVariantList &rows,
                        const QDateTime &from = {}, const QDateTime &to = {})
    {
        const QStringList before = printouts();
        m_reports.PrintReport(number, recordID, rows, from, to);
        const QStringList after = printouts();
        EXPECT_EQ(after.size(), before.size() + 1);
        if (after.size() != before.size() + 1)
            return {};
        QString file;
        for (const QString &name : after) {
            if (!before.contains(name))
                file = QDir(reportsDir()).filePath(name);
        }
        const PdfFile pdf(file);
        EXPECT_TRUE(pdf.isPdf());
        return pdf.text().value_or(QString());
    }

    ReportManagerClass m_reports;
};

// Each text follows the one before it in the printout.
void ExpectInOrder(const QString &text, const QStringList &parts)
{
    qsizetype from = 0;
    for (const QString &part : parts) {
        const qsizetype at = text.indexOf(part, from);
        EXPECT_GE(at, 0) << part.toStdString() << " after position " << from << " in\n"
                         << text.toStdString();
        if (at >= 0)
            from = at + part.size();
    }
}

QVariantMap EventRow(qint64 code, const char *message)
{
    return {{QStringLiteral("lEventNumber"), code},
            {QStringLiteral("sDate"), QStringLiteral("2024-01-31")},
            {QStringLiteral("sTime"), QStringLiteral("12:00:00")},
            {QStringLiteral("sSeverityLevel"), QStringLiteral("2")},
            {QStringLiteral("sEventMessage"), QString::fromUtf8(message)}};
}

TEST_F(ReportManagerTest, TheSessionEventLogListsItsRowsInOrder)
{
    const QString text =
        printedText(10, 0,
                    {EventRow(30053, "Session started in standard mode."),
                     EventRow(31510, "An error occurred on the reagent status screen."),
                     EventRow(30055, "Session ended.")});
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    ExpectInOrder(text, {QStringLiteral("Session Event Log"), QStringLiteral("Event Number"),
                         QStringLiteral("Event Message"), QStringLiteral("30053"),
                         QStringLiteral("Session started in standard mode."),
                         QStringLiteral("31510"), QStringLiteral("reagent status screen"),
                         QStringLiteral("30055"), QStringLiteral("Session ended.")});
    EXPECT_FALSE(text.contains(QStringLiteral("From")));
}

TEST_F(ReportManagerTest, AListReportNamesItsRecordDatesAndColumns)
{
    const QDateTime from(QDate(2024, 1, 1), QTime(0, 0));
    const QDateTime to(QDate(2024, 1, 31), QTime(23, 59, 59));
    const QString text =
        printedText(12, 17,
                    {QVariantMap{{QStringLiteral("Cup"), 5}, {QStringLiteral("Accession"), "A-1"}},
                     QVariantMap{{QStringLiteral("Cup"), 6},
                                 {QStringLiteral("Accession"), "B-2"},
                                 {QStringLiteral("Comment"), "late"}}},
                    from, to);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    ExpectInOrder(text, {QStringLiteral("LIS List"), QStringLiteral("Record 17"),
                         QStringLiteral("From 2024-01-01 00:00:00 to 2024-01-31 23:59:59"),
                         QStringLiteral("Accession | Cup | Comment"), QStringLiteral("A-1 | 5 |"),
                         QStringLiteral("B-2 | 6 | late")});
}

// The rows of the printed worklist: one per row of the worklist display.
QVariantMap WorklistRow(qint16 cup, const char *type, const char *accession, const char *name,
                        const char *test, const char *dilution, qint16 kitLot, const char *status,
                        const char *lisTests)
{
    return {{QStringLiteral("nCup"), cup},
            {QStringLiteral("sType"), QString::fromUtf8(type)},
            {QStringLiteral("sAccession"), QString::fromUtf8(accession)},
            {QStringLiteral("sName"), QString::fromUtf8(name)},
            {QStringLiteral("sTest"), QString::fromUtf8(test)},
            {QStringLiteral("sDilution"), QString::fromUtf8(dilution)},
            {QStringLiteral("nKitLot"), kitLot},
            {QStringLiteral("sStatus"), QString::fromUtf8(status)},
            {QStringLiteral("sLISTests"), QString::fromUtf8(lisTests)}};
}

TEST_F(ReportManagerTest, ThePrintedWorklistHasTheColumnsOfTheWorklistDisplayInTheirOrder)
{
    const QString text = printedText(
        13, 0,
        {WorklistRow(7, "P", "ACC-1", "Smith, John", "TSH", "4", 4120, "Pending", "FT4,PSA"),
         WorklistRow(12, "C", "", "THYROID", "FT4", "1", 4131, "Done", "")});
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    // The row members come sorted by name; the columns do not.
    ExpectInOrder(text, {QStringLiteral("Worklist"),
                         QStringLiteral("Cup | Type | Accession | Name | Test | Dilution | Kit Lot"
                                        " | Status | LIS Tests"),
                         QStringLiteral("7 | P | ACC-1 | Smith, John | TSH | 4 | 4120 | Pending"
                                        " | FT4,PSA"),
                         QStringLiteral("12 | C | | THYROID | FT4 | 1 | 4131 | Done |")});
}

TEST_F(ReportManagerTest, ZeroDatesAndNoRowsPrintNeitherRangeNorColumns)
{
    const QString text = printedText(2, 0, {}, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), {});
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    ExpectInOrder(text, {QStringLiteral("Adjustment Log"), QStringLiteral("No entries.")});
    EXPECT_FALSE(text.contains(QStringLiteral("From")));
    EXPECT_FALSE(text.contains(QStringLiteral("Record")));
}

TEST_F(ReportManagerTest, AReportNumberWithoutAReportIsRefusedAndPrintsNothing)
{
    for (const qint32 number : {0, 1, 11, 15}) {
        EXPECT_THROW(m_reports.PrintReport(number, 0, {EventRow(1, "x")}, {}, {}), ComError)
            << number;
    }
    EXPECT_TRUE(printouts().isEmpty());
}

TEST_F(ReportManagerTest, APrinterIsAvailableWhileTheReportsFolderCanBeWritten)
{
    EXPECT_TRUE(m_reports.PrinterAvailable());

    QFile blocker(tempPath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    New<Registry>()->Save(Settings::PathToReportOutput,
                          tempPath(QStringLiteral("a-file/reports/")));
    EXPECT_FALSE(m_reports.PrinterAvailable());
    EXPECT_THROW(m_reports.PrintReport(10, 0, {}, {}, {}), ComError);
}

} // namespace
