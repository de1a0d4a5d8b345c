/*
 * Checks what the review screen's Print command produces for each sample kind, status and
 * configuration, and that printed reports agree with what the screen shows. Each test seeds
 * samples and configuration through SQL, opens the screen, clicks Print and drains events. It then
 * inspects either the report manager's recorded steps and printouts, or the PDF files written to a
 * temporary printouts folder. Both printing fixtures turn off the system printer so output stays
 * in that folder, and a MessageAnswerer must exist before the click to answer the notice that
 * names the file. Most text checks need pdftotext and skip or fail through
 * SKIP_OR_FAIL_WITHOUT_TOOL when it is absent.
 */
#include "ReviewScreenFixture.h"
#include "support/MissingTool.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/desktop/SampleReports.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "support/MessageAnswerer.h"
#include "support/PdfFile.h"

#include <QDir>

using namespace ControlsTest;

namespace {

// One row of the print matrix: the kind picks both the Store helper and the panel, status is
// written to every sample, and two Config flags are set. Then either a report number with the
// report manager's expected steps joined by '|', or report 0 with no steps for a picture of the
// screen.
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

// Lets gtest name the case in failure output instead of dumping the struct's bytes.
void PrintTo(const PrintCase &c, std::ostream *out)
{
    *out << c.name;
}

class PrintTest : public ReviewScreenFixture, public testing::WithParamInterface<PrintCase>
{
protected:
    // The base setup runs first so the fixture exists before the printer is redirected; the PDF
    // folder is the same one Printouts() lists.
    void SetUp() override
    {
        ReviewScreenFixture::SetUp();
        Printer::setSystemPrinterAllowed(false);
        Printer::setPdfFolder(tempPath(QStringLiteral("printouts")));
    }

    // Returns bare file names, not paths, so a PDF is reopened by joining the folder name again.
    QStringList Printouts() const
    {
        return QDir(tempPath(QStringLiteral("printouts"))).entryList(QDir::Files);
    }
};

TEST_P(PrintTest, AFinishedSampleGetsItsReportAndTheRestAPictureOfTheScreen)
{
    const PrintCase &c = GetParam();
    // Kind 1 stores a patient, 2 an adjustor with no results, 3 a control, and any other value a
    // verifier; each is one sample at 9:00, and its key is later matched against the printout's
    // record ID.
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
    // No WHERE clause, so the status lands on every sample row, which here is just the one stored.
    Exec(QStringLiteral("UPDATE Samples SET Samples_Status = %1").arg(c.status));
    Exec(QStringLiteral("UPDATE Config SET Config_AltPatientReport = %1, Config_ExtendedView = %2")
             .arg(c.altPatientReport)
             .arg(c.extendedView));
    OpenScreen();
    // The panel number reuses the kind, so the stored sample is the one on view when Print is
    // clicked.
    ChoosePanel(c.kind);
    MessageAnswerer printoutPlace(MsgAnswer::OK);
    ClickOn(Screen().SScmdPrint);
    DrainEvents();

    // A screen copy means no report manager steps and exactly one file named from ReviewScreen,
    // mentioned in the notice, holding an image on a page wider than it is tall.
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
        // A report means exactly one printout with the expected number and sample key, the exact
        // step sequence, and no file in the printouts folder.
        ASSERT_EQ(m_reports->printouts.size(), 1);
        EXPECT_EQ(m_reports->steps.join(QLatin1Char('|')), QString::fromLatin1(c.steps));
        EXPECT_EQ(m_reports->printouts[0].number, c.report);
        EXPECT_EQ(m_reports->printouts[0].recordID, key);
        EXPECT_TRUE(Printouts().isEmpty());
    }
}

// For a patient at status 20, neither flag gives report 3 between two "auto" steps, extended view
// gives 5, and the alternative flag gives 4 alone. Status 19 falls back to the screen copy, and an
// adjustor does even at 20. Controls print at both 20 and 25. The lambda turns each case name into
// the test name.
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

// Sends reports through real generation: the output path is saved in the Registry with a trailing
// slash, and a fresh ReportManagerClass replaces the global report manager.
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
        // PdfsIn yields full paths, so files[0] opens directly.
        const QStringList files = PdfsIn(tempPath(QStringLiteral("printouts")));
        EXPECT_EQ(files.size(), 1);
        EXPECT_TRUE(printoutPlace.Asked());
        // With no file the result is an empty text rather than nullopt, so the caller's contains
        // checks fail instead of being skipped.
        if (files.isEmpty())
            return QString();
        const PdfFile pdf(files[0]);
        EXPECT_TRUE(pdf.isPdf());
        const std::optional<QString> text = pdf.text();
        if (!text)
            return std::nullopt;
        // Collapsing whitespace lets expected strings match however pdftotext spaced the layout.
        return text->simplified();
    }
};

TEST_F(SampleReportTest, AFinishedPatientPrintsAReadableReportOfItsResults)
{
    // Besides the value "12.50", the test expects the flag text "H,D" for this result with
    // dilution 2.
    FinishedResult tsh = Result(QStringLiteral("TSH"), 12.5);
    tsh.Dilution = 2;
    StorePatient(7, QTime(9, 0), {tsh, Result(QStringLiteral("PSA"), 0.5)},
                 QStringLiteral("ACC-77"));
    OpenScreen();

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    const QString flat = *printed;
    // Each string must appear; on failure both the missing string and the whole text are printed.
    for (const char *expected : {"Patient Report", "ACC-77", "Miller, Ann", "TSH", "12.50", "H,D",
                                 "PSA", "0.50", "Page 1 of 1"})
        EXPECT_TRUE(flat.contains(QLatin1String(expected))) << expected << "\n"
                                                            << flat.toStdString();
}

// A test no reagent pack measured names no kit lot: results review and the extended report
// both leave its kit lot empty (never a 0, nor a lot that did not measure it).
TEST_F(SampleReportTest, ATestNoPackMeasuredShowsNoKitLotOnScreenOrOnPaper)
{
    // Extended view is on, so the printed rows carry the measured time, kit lot, counts and
    // dilution columns checked below.
    Exec(QStringLiteral("UPDATE Config SET Config_ExtendedView = 1"));
    FinishedResult refused = Result(QStringLiteral("AFP"), 0, RunStatus::KitLotNotRegistered);
    refused.KitLot = 0;
    refused.CPS = 0;
    refused.ExtraText = QStringLiteral("Kit lot 246 of AFP not registered");
    StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0), refused},
                 QStringLiteral("ACC-78"));
    OpenScreen();
    QStringList kitLots;
    // Each row is split on '|': field 0 is the test name and field 3 the kit lot, so an empty lot
    // yields "AFP:".
    for (const QString &row : ResultRows(4))
        kitLots.append(row.section(QLatin1Char('|'), 0, 0) + QLatin1Char(':') +
                       row.section(QLatin1Char('|'), 3, 3));
    EXPECT_EQ(kitLots, (QStringList{"TSH:241", "AFP:"}));

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    // The measured time anchors each row: TSH prints lot 241, counts 1500, dilution 1. AFP prints
    // counts 0 and dilution 1 with the lot left blank, and "0 0 1" would mean a 0 lot was printed.
    const QString measured = Today(QTime(9, 30)).toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    // Measured, kit lot, counts, dilution.
    EXPECT_TRUE(printed->contains(measured + QStringLiteral(" 241 1500 1")))
        << printed->toStdString();
    EXPECT_TRUE(printed->contains(measured + QStringLiteral(" 0 1"))) << printed->toStdString();
    EXPECT_FALSE(printed->contains(measured + QStringLiteral(" 0 0 1"))) << printed->toStdString();
}

// The long patient report prints each range as results review lists it: the seeded TSH
// "Suppressed" range is below 0.10.
TEST_F(SampleReportTest, TheLongReportPrintsEachRangeWithItsOperator)
{
    // The alternative patient report flag selects the long report.
    Exec(QStringLiteral("UPDATE Config SET Config_AltPatientReport = 1"));
    StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 0.05)});
    OpenScreen();
    EXPECT_EQ(RangeRows(), (QStringList{"Adult|0.40 - 4.00", "Suppressed|<0.10"}));

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(printed->contains(QStringLiteral("Suppressed: <0.10"))) << printed->toStdString();
    // The operator must print joined to the limit, and as "below", never as "> 0.10".
    EXPECT_FALSE(printed->contains(QStringLiteral("> 0.10"))) << printed->toStdString();
}

// One range text: results review lists it, reports 3 and 5 print it for the main range, and the
// long report (4, and its template's rows) prints it after the range's name, for every operator
// with a low limit only, a high limit only and both.
struct RangeCase
{
    const char *name;
    double low; // -1: none
    qint32 lowOperator;
    double high; // -1: none
    qint32 highOperator;
    const char *text;
};

void PrintTo(const RangeCase &value, std::ostream *stream)
{
    *stream << value.name;
}

// The operator codes 0 to 4 print as nothing, <, <=, > and >=; limits print with two decimals. For
// example "BothBelowAndAbove" has 0.4 with operator 1 and 4 with operator 3, giving "<0.40 -
// >4.00".
const RangeCase RangeCases[] = {
    {"LowOnly", 0.1, 0, -1, 0, "0.10"},
    {"LowOnlyBelow", 0.1, 1, -1, 0, "<0.10"},
    {"LowOnlyAtMost", 0.1, 2, -1, 0, "<=0.10"},
    {"LowOnlyAbove", 0.1, 3, -1, 0, ">0.10"},
    {"LowOnlyAtLeast", 0.1, 4, -1, 0, ">=0.10"},
    {"HighOnly", -1, 0, 4, 0, "4.00"},
    {"HighOnlyBelow", -1, 0, 4, 1, "<4.00"},
    {"HighOnlyAtMost", -1, 0, 4, 2, "<=4.00"},
    {"HighOnlyAbove", -1, 0, 4, 3, ">4.00"},
    {"HighOnlyAtLeast", -1, 0, 4, 4, ">=4.00"},
    {"Both", 0.4, 0, 4, 0, "0.40 - 4.00"},
    {"BothBelowAndAbove", 0.4, 1, 4, 3, "<0.40 - >4.00"},
    {"BothAtMostAndAtLeast", 0.4, 2, 4, 4, "<=0.40 - >=4.00"},
    {"BothAboveAndBelow", 0.4, 3, 4, 1, ">0.40 - <4.00"},
    {"BothAtLeastAndAtMost", 0.4, 4, 4, 2, ">=0.40 - <=4.00"},
};

class RangeTextTest : public ReviewScreenFixture, public testing::WithParamInterface<RangeCase>
{
protected:
    // The reference range cell of a report's first result row.
    static QString ReportRange(qint32 report, qint32 sampleKey)
    {
        const std::optional<ReportDocument> document = SampleReports::Document(report, sampleKey);
        if (!document)
            return QStringLiteral("no report %1").arg(report);
        for (const ReportBlock &block : document->blocks) {
            if (const auto *table = std::get_if<ReportTable>(&block)) {
                for (qsizetype column = 0; column < table->columns.size(); ++column) {
                    if (table->columns[column].heading == QLatin1String("Reference Range"))
                        return table->rows.value(0).value(column);
                }
            }
        }
        return QStringLiteral("no range column in report %1").arg(report);
    }
};

TEST_P(RangeTextTest, ReviewAndEveryPatientReportShowTheSameRange)
{
    const RangeCase &c = GetParam();
    // Deleting TSH ranges above number 1 leaves a single range, which the size check below depends
    // on.
    Exec(QStringLiteral("DELETE FROM TestRanges WHERE TR_RangeNum > 1 AND TR_TestsID ="
                        " (SELECT Tests_ID FROM Tests WHERE Tests_Name = 'TSH')"));
    // Limits and operators go in literally, so -1 is stored for a missing limit.
    Exec(QStringLiteral("UPDATE TestRanges SET TR_LowLimit = %1, TR_LowOperator = %2,"
                        " TR_HighLimit = %3, TR_HighOperator = %4 WHERE TR_TestsID ="
                        " (SELECT Tests_ID FROM Tests WHERE Tests_Name = 'TSH')")
             .arg(c.low)
             .arg(c.lowOperator)
             .arg(c.high)
             .arg(c.highOperator));
    const qint32 key = StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
    OpenScreen();

    const QString text = QString::fromLatin1(c.text);
    const QStringList listed = RangeRows();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0], QStringLiteral("Adult|") + text);
    // Everything after the first '|' is the range text that all reports must repeat.
    const QString shown = listed[0].section(QLatin1Char('|'), 1);
    EXPECT_EQ(ReportRange(3, key), shown);
    EXPECT_EQ(ReportRange(5, key), shown);
    // The long report puts the range's name and ": " before the same text, in both the built
    // document and the template rows.
    EXPECT_EQ(ReportRange(4, key), QStringLiteral("Adult: ") + shown);
    const std::optional<QVariantList> templateRows = SampleReports::MemberRows(4, key);
    ASSERT_TRUE(templateRows && !templateRows->isEmpty());
    EXPECT_EQ(templateRows->first().toMap().value(QStringLiteral("Range")).toString(),
              QStringLiteral("Adult: ") + shown);
}

INSTANTIATE_TEST_SUITE_P(Operators, RangeTextTest, testing::ValuesIn(RangeCases),
                         [](const testing::TestParamInfo<RangeCase> &info) {
                             return std::string(info.param.name);
                         });

// The bool parameter sets extended view, which selects report 7 over 6 per the instantiation
// names.
class ControlReportTest : public SampleReportTest, public testing::WithParamInterface<bool>
{};

// Reports 6 and 7 name the control's source, as review shows it.
TEST_P(ControlReportTest, PrintsTheControlsSource)
{
    Exec(QStringLiteral("UPDATE Config SET Config_ExtendedView = %1").arg(GetParam()));
    StoreControl(20, QTime(9, 0), {Result(QStringLiteral("TSH"), 4.8)});
    OpenScreen();
    ChoosePanel(3);
    // The screen value at index 23 is taken as the source review shows; it must be non-empty for
    // the check to mean anything.
    const QString source = Value(23);
    ASSERT_FALSE(source.isEmpty());

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(printed->contains(QStringLiteral("Control Source: ") + source))
        << printed->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, ControlReportTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Extended7" : "Standard6");
                         });

// One ratio: the store's, the screen's and the paper's, computed on the members as shown, in
// decimal. A ratio that cannot be shown is an error status with no number, on the screen an
// "Error" that is reported, and on every patient report the same "Error".
struct RatioCase
{
    // The setup statement lets a case change units or activate a ratio before the sample is
    // stored. The status and value are matched against RatioResults, and the screen is expected to
    // report the error number.
    const char *name;
    const char *setup; // a statement run before the sample is stored; "" none
    std::vector<std::pair<const char *, double>> results;
    const char *ratio;
    qint32 status;
    std::optional<double> stored;
    const char *shown;     // nullptr: the error text
    quint32 reportedError; // the error the screen reports, 0 none
};

void PrintTo(const RatioCase &value, std::ostream *stream)
{
    *stream << value.name;
}

// Status 20 goes with a stored value, and the two error cases store no value under statuses 16 and
// 15.
const RatioCase RatioCases[] = {
    // FT3 3.20 pg/mL is 4.92 pmol/L, FT4 1.25 ng/dL is 16.09 pmol/L, as a new database shows
    // them.
    {"TheThyroidTestsInTheUnitTheyShare",
     "",
     {{"FT3", 3.2}, {"FT4", 1.25}},
     "FT3/FT4",
     20,
     30.58,
     "30.58",
     0},
    // 3.28 / 12.80 x 100 is 25.625: half away from zero, where a double holds 25.624999...
    {"AFiveInTheThirdDecimalRoundsUp",
     "UPDATE Tests SET Tests_CurrentUnit = 'pmol/L', Tests_UnitFactor = 1"
     " WHERE Tests_Name IN ('FT3', 'FT4')",
     {{"FT3", 3.28}, {"FT4", 12.8}},
     "FT3/FT4",
     20,
     25.63,
     "25.63",
     0},
    // TSH in uIU/mL over FT4 in pmol/L.
    {"MembersInDifferentUnits",
     "UPDATE RatioDefConfig SET RDC_Active = 1 WHERE RDC_RatioName = 'TSH/FT4'",
     {{"TSH", 2.0}, {"FT4", 1.25}},
     "TSH/FT4",
     16,
     std::nullopt,
     nullptr,
     0x80047F3Bu},
    {"AZeroDenominator",
     "",
     {{"FT3", 3.2}, {"FT4", 0}},
     "FT3/FT4",
     15,
     std::nullopt,
     nullptr,
     0x80047F40u},
};

// Finds the first table row whose first cell is the ratio name and returns its second cell; a
// missing document also gives nullopt.
class RatioReportTest : public SampleReportTest, public testing::WithParamInterface<RatioCase>
{
protected:
    // The result cell of a report's row that names the ratio; null when no row names it.
    static std::optional<QString> ReportedRatio(qint32 report, qint32 sampleKey,
                                                const QString &name)
    {
        const std::optional<ReportDocument> document = SampleReports::Document(report, sampleKey);
        if (!document)
            return std::nullopt;
        for (const ReportBlock &block : document->blocks) {
            if (const auto *table = std::get_if<ReportTable>(&block)) {
                for (const QStringList &row : table->rows) {
                    if (row.value(0) == name)
                        return row.value(1);
                }
            }
        }
        return std::nullopt;
    }
};

TEST_P(RatioReportTest, StoreScreenAndPaperAgree)
{
    const RatioCase &c = GetParam();
    // Only the first character is tested, so an empty setup runs nothing.
    if (*c.setup)
        Exec(QString::fromLatin1(c.setup));
    QList<FinishedResult> results;
    for (const auto &[test, value] : c.results)
        results.append(Result(QString::fromLatin1(test), value));
    const qint32 key = StorePatient(7, QTime(9, 0), results, QStringLiteral("ACC-79"));
    // Columns are the status, whether the value is NULL, and the value; only the first matching
    // row is checked.
    SqlQuery stored(database(),
                    QStringLiteral("SELECT RR_Status, RR_Value IS NULL, RR_Value FROM RatioResults"
                                   " JOIN RatioDefConfig ON RDC_ID = RR_RatioDefConfigID"
                                   " WHERE RDC_RatioName = :name"));
    stored.bind(QStringLiteral(":name"), QString::fromLatin1(c.ratio)).exec();
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value<qint32>(0), c.status);
    EXPECT_EQ(stored.value<bool>(1), !c.stored.has_value());
    if (c.stored) {
        // EXPECT_DOUBLE_EQ allows a few ULPs, so 25.63 stored as a rounded double still matches.
        EXPECT_DOUBLE_EQ(stored.value<double>(2), *c.stored);
    }

    OpenScreen();
    const QString name = QString::fromLatin1(c.ratio);
    // With no shown text the expected value is string-table entry 216, and the same text is
    // required on screen, in every report and on paper.
    const QString shown = c.shown ? QString::fromLatin1(c.shown) : g_objStringTable->GetString(216);
    // Ratio rows in ResultRows(2) start with '|' followed by "name = value".
    EXPECT_TRUE(ResultRows(2).contains(QStringLiteral("|%1 = %2").arg(name, shown)))
        << ResultRows(2).join(QLatin1Char(';')).toStdString();
    // TakeErrors drains what the screen reported: exactly one error with the case's number, or
    // none.
    const QList<ReportedError> errors = TakeErrors();
    if (c.reportedError) {
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(quint32(errors[0].number), c.reportedError);
    } else {
        EXPECT_TRUE(errors.isEmpty());
    }

    // Reports 3, 4 and 5 are built directly without printing; comparing against an optional makes
    // a missing ratio row fail too.
    for (const qint32 report : {3, 4, 5})
        EXPECT_EQ(ReportedRatio(report, key, name), std::optional(shown)) << "report " << report;
    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(printed->contains(name + QLatin1Char(' ') + shown)) << printed->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ratios, RatioReportTest, testing::ValuesIn(RatioCases),
                         [](const testing::TestParamInfo<RatioCase> &info) {
                             return std::string(info.param.name);
                         });

// One order of results: the paper lists the sample's results as the screen does, each result
// outside a ratio first, then the ratio's members and the ratio, whatever order they were
// stored in.
TEST_F(SampleReportTest, ThePrintedReportListsTheResultsInTheScreensOrder)
{
    // Stored as FT4, FT3, PSA, yet the screen lists PSA, FT3, FT4, then FT3/FT4.
    StorePatient(7, QTime(9, 0),
                 {Result(QStringLiteral("FT4"), 1.25), Result(QStringLiteral("FT3"), 3.2),
                  Result(QStringLiteral("PSA"), 0.5)},
                 QStringLiteral("ACC-80"));
    OpenScreen();
    QStringList onScreen;
    // Ratio rows start with '|', so the name is the text before " = " minus that bar; other rows
    // take the first '|' field. Empty names are then dropped.
    for (const QString &row : ResultRows(2))
        onScreen << (row.startsWith(QLatin1Char('|'))
                         ? row.section(QLatin1String(" = "), 0, 0).mid(1)
                         : row.section(QLatin1Char('|'), 0, 0));
    onScreen.removeAll(QString());
    ASSERT_EQ(onScreen, (QStringList{"PSA", "FT3", "FT4", "FT3/FT4"}));

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    // The search begins after the first "Flags". Each name followed by a space must then appear
    // strictly after the previous one's position.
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
    // 5.6 is above the 5.55 limit, so the screen shows "5.60-H".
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
    // A unit factor of 2 turns the stored 3.0 into 6.00 and the 0.40 - 4.00 range into 0.80 -
    // 8.00; the original unit must not print.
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

// The notice that names the PDF is a message of the program: answered, it gives review back on
// the sample printed, and the next Print prints that sample again.
TEST_F(SampleReportTest, TheSampleStaysAfterThePrintoutNotice)
{
    // Two patients: Next moves to the second, and the loop prints twice to show the notice leaves
    // that sample on view each time.
    StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
    StorePatient(8, QTime(9, 5), {Result(QStringLiteral("TSH"), 3.0)});
    OpenScreen();
    const QString first = Value(0);
    Next();
    const QString second = Value(0);
    ASSERT_NE(first, second);
    for (int print = 1; print <= 2; ++print) {
        SCOPED_TRACE(print);
        MessageAnswerer notice(MsgAnswer::OK);
        ClickOn(Screen().SScmdPrint);
        DrainEvents();
        EXPECT_TRUE(notice.Asked());
        EXPECT_EQ(Value(0), second);
    }
}

// The verifier's range prints as the screen lists it: its own limits, whatever the unit chosen
// for its test.
TEST_F(SampleReportTest, AVerifiersRangePrintsAsTheScreenListsIt)
{
    // With factor 1.536 the verifier range must stay "1.5-9.5"; converting its low limit would
    // give 1.5 × 1.536 = 2.304, printed "2.30", which the last check rules out.
    Exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'pmol/L', Tests_UnitFactor = 1.536"
                        " WHERE Tests_Name = 'FT3'"));
    StoreVerifier(40, QTime(9, 0), {Result(QStringLiteral("FT3"), 2.0)});
    OpenScreen();
    ASSERT_EQ(RangeRows().size(), 1);
    const QString shown = RangeRows()[0].section(QLatin1Char('|'), 1);
    EXPECT_EQ(shown, QStringLiteral("1.5-9.5"));

    const std::optional<QString> printed = PrintedText();
    if (!printed)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");
    EXPECT_TRUE(printed->contains(shown)) << printed->toStdString();
    EXPECT_FALSE(printed->contains(QLatin1String("2.30"))) << printed->toStdString();
}

} // namespace
