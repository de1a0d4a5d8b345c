#include "ReviewScreenFixture.h"
#include "support/MissingTool.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "support/MessageAnswerer.h"
#include "support/PdfFile.h"

#include <QDir>

using namespace ControlsTest;

namespace {

struct PrintCase
{
    const char *name;
    qint32 kind;
    qint32 status;
    bool altPatientReport;
    bool extendedView;
    qint32 report; // 0: the screen copy
    const char *steps;
};

class PrintTest : public ReviewScreenFixture, public testing::WithParamInterface<PrintCase>
{
protected:
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        Printer::setSystemPrinterAllowed(false);
        Printer::setPdfFolder(tempPath(QStringLiteral("printouts")));
    }

    QStringList Printouts() const
    {
        return QDir(tempPath(QStringLiteral("printouts"))).entryList(QDir::Files);
    }
};

TEST_P(PrintTest, AFinishedSampleGetsItsReportAndTheRestAPictureOfTheScreen)
{
    const PrintCase &c = GetParam();
    qint32 key = 0;
    switch (c.kind) {
    case 1:
        key = StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
        break;
    case 2:
        key = StoreAdjustor(30, QTime(9, 0));
        break;
    case 3:
        key = StoreControl(20, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
        break;
    default:
        key = StoreVerifier(40, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
        break;
    }
    Exec(QStringLiteral("UPDATE Samples SET Samples_Status = %1").arg(c.status));
    Exec(QStringLiteral("UPDATE Config SET Config_AltPatientReport = %1, Config_ExtendedView = %2")
             .arg(c.altPatientReport)
             .arg(c.extendedView));
    OpenScreen();
    ChoosePanel(c.kind);
    MessageAnswerer printoutPlace(MsgAnswer::OK);
    ClickOn(Screen().SScmdPrint);
    DrainEvents();

    if (c.report == 0) {
        EXPECT_TRUE(m_reports->steps.isEmpty());
        const QStringList files = Printouts();
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(files[0].startsWith(QStringLiteral("ReviewScreen")));
        // The operator is told where the picture went; it is the screen on a landscape page.
        EXPECT_TRUE(printoutPlace.Message().contains(files[0]))
            << printoutPlace.Message().toStdString();
        const PdfFile pdf(tempPath(QStringLiteral("printouts/") + files[0]));
        EXPECT_TRUE(pdf.hasImage());
        EXPECT_GT(pdf.firstPageSize().width(), pdf.firstPageSize().height());
    } else {
        ASSERT_EQ(m_reports->printouts.size(), 1);
        EXPECT_EQ(m_reports->steps.join(QLatin1Char('|')), QString::fromLatin1(c.steps));
        EXPECT_EQ(m_reports->printouts[0].number, c.report);
        EXPECT_EQ(m_reports->printouts[0].recordID, key);
        EXPECT_TRUE(Printouts().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PrintTest,
    testing::Values(PrintCase{"PatientFinished", 1, 20, false, false, 3, "auto|report 3|auto"},
                    PrintCase{"PatientExtended", 1, 20, false, true, 5, "auto|report 5|auto"},
                    PrintCase{"PatientAlternative", 1, 20, true, true, 4, "report 4"},
                    PrintCase{"PatientUnfinished", 1, 19, true, false, 0, ""},
                    PrintCase{"AdjustorAlways", 2, 20, true, true, 0, ""},
                    PrintCase{"ControlFinished", 3, 20, false, false, 6, "report 6"},
                    PrintCase{"ControlExtended", 3, 25, true, true, 7, "report 7"},
                    PrintCase{"ControlUnfinished", 3, 10, false, true, 0, ""},
                    PrintCase{"VerifierFinished", 4, 20, true, false, 8, "report 8"},
                    PrintCase{"VerifierExtended", 4, 20, false, true, 9, "report 9"},
                    PrintCase{"VerifierUnfinished", 4, 0, false, false, 0, ""}),
    [](const auto &info) { return info.param.name; });

} // namespace

namespace {

class SampleReportTest : public ReviewScreenFixture
{
protected:
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        Printer::setSystemPrinterAllowed(false);
        New<Registry>()->Save(Settings::PathToReportOutput,
                              tempPath(QStringLiteral("printouts")) + QLatin1Char('/'));
        g_objReportManager = std::make_shared<ReportManagerClass>();
    }

    // Prints the sample on view, which must make one PDF file after telling where it is; its
    // text with the blanks simplified, none when pdftotext is not installed.
    std::optional<QString> PrintedText()
    {
        MessageAnswerer printoutPlace(MsgAnswer::OK);
        ClickOn(Screen().SScmdPrint);
        DrainEvents();
        const QStringList files =
            QDir(tempPath(QStringLiteral("printouts"))).entryList({QStringLiteral("*.pdf")});
        EXPECT_EQ(files.size(), 1);
        EXPECT_TRUE(printoutPlace.Asked());
        if (files.isEmpty())
            return QString();
        const PdfFile pdf(tempPath(QStringLiteral("printouts/") + files[0]));
        EXPECT_TRUE(pdf.isPdf());
        const std::optional<QString> text = pdf.text();
        if (!text)
            return std::nullopt;
        return text->simplified();
    }
};

TEST_F(SampleReportTest, AFinishedPatientPrintsAReadableReportOfItsResults)
{
    FinishedResult tsh = Result(QStringLiteral("TSH"), 12.5);
    tsh.Dilution = 2;
    StorePatient(7, QTime(9, 0), {tsh, Result(QStringLiteral("PSA"), 0.5)},
                 QStringLiteral("ACC-77"));
    OpenScreen();

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    const QString flat = *printed;
    for (const char *expected : {"Patient Report", "ACC-77", "Miller, Ann", "TSH", "12.50", "H,D",
                                 "PSA", "0.50", "Page 1 of 1"})
        EXPECT_TRUE(flat.contains(QLatin1String(expected))) << expected << "\n"
                                                            << flat.toStdString();
}

// One ratio value: the store's, the screen's and the paper's, (FT3 / FT4) x 100 of the two as
// a new database shows them, in pmol/L (4.92 and 16.09).
TEST_F(SampleReportTest, TheRatioIsOneNumberInTheStoreOnTheScreenAndOnPaper)
{
    StorePatient(7, QTime(9, 0),
                 {Result(QStringLiteral("FT3"), 3.2), Result(QStringLiteral("FT4"), 1.25)},
                 QStringLiteral("ACC-79"));
    OpenScreen();
    SqlQuery stored(database(), QStringLiteral("SELECT RR_Value FROM RatioResults"));
    stored.exec();
    ASSERT_TRUE(stored.next());
    EXPECT_DOUBLE_EQ(stored.value<double>(0), 30.58);
    EXPECT_EQ(ResultRows(2).last(), QStringLiteral("|FT3/FT4 = 30.58"));

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(printed->contains(QStringLiteral("FT3/FT4 30.58"))) << printed->toStdString();
}

// One order of results: the paper lists the sample's results as the screen does, each result
// outside a ratio first, then the ratio's members and the ratio, whatever order they were
// stored in.
TEST_F(SampleReportTest, ThePrintedReportListsTheResultsInTheScreensOrder)
{
    StorePatient(7, QTime(9, 0),
                 {Result(QStringLiteral("FT4"), 1.25), Result(QStringLiteral("FT3"), 3.2),
                  Result(QStringLiteral("PSA"), 0.5)},
                 QStringLiteral("ACC-80"));
    OpenScreen();
    QStringList onScreen;
    for (const QString &row : ResultRows(2))
        onScreen << (row.startsWith(QLatin1Char('|'))
                         ? row.section(QLatin1String(" = "), 0, 0).mid(1)
                         : row.section(QLatin1Char('|'), 0, 0));
    onScreen.removeAll(QString());
    ASSERT_EQ(onScreen, (QStringList{"PSA", "FT3", "FT4", "FT3/FT4"}));

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    qsizetype from = printed->indexOf(QStringLiteral("Flags"));
    ASSERT_GE(from, 0) << printed->toStdString();
    for (const QString &test : std::as_const(onScreen)) {
        const qsizetype at = printed->indexOf(test + QLatin1Char(' '), from);
        EXPECT_GT(at, from) << test.toStdString() << " in\n" << printed->toStdString();
        from = at;
    }
}

// A control beyond its level's limits (thyroid level 2 for TSH: 4.05 to 5.55) is flagged on
// paper as on the screen.
TEST_F(SampleReportTest, AControlBeyondItsLimitsIsFlagged)
{
    StoreControl(20, QTime(9, 0), {Result(QStringLiteral("TSH"), 5.6)});
    OpenScreen();
    ChoosePanel(3);
    EXPECT_EQ(ResultRows(2).first(), QStringLiteral("TSH|5.60-H"));

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(printed->contains(QStringLiteral("TSH 5.60"))) << printed->toStdString();
    EXPECT_TRUE(printed->contains(QStringLiteral(" H "))) << printed->toStdString();
}

TEST_F(SampleReportTest, AReportShowsResultAndRangeInTheTestsCurrentUnit)
{
    Exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'mIU/L', Tests_UnitFactor = 2"
                        " WHERE Tests_Name = 'TSH'"));
    StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 3.0)}, QStringLiteral("ACC-78"));
    OpenScreen();

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    const QString flat = *printed;
    for (const char *expected : {"6.00", "mIU/L", "0.80 - 8.00"})
        EXPECT_TRUE(flat.contains(QLatin1String(expected))) << expected << "\n"
                                                            << flat.toStdString();
    EXPECT_FALSE(flat.contains(QString::fromUtf8("µIU/mL"))) << flat.toStdString();
}

TEST_F(SampleReportTest, AVerifiersOwnRangeIsShownInTheTestsCurrentUnit)
{
    Exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'mIU/L', Tests_UnitFactor = 1.1"
                        " WHERE Tests_Name = 'TSH'"));
    StoreVerifier(40, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
    OpenScreen();

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(printed->contains(QLatin1String("1.65 - 10.45"))) << printed->toStdString();
}

} // namespace
