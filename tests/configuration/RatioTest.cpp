/*
 * Drives the configuration screen's ratio panel through ConfigurationFixture and checks both what
 * it shows and what it writes to the RatioDefConfig, Tests and RatioResults tables. Each test
 * opens the screen, switches to the report page, then presses, clicks or chooses controls.
 * RatioPanelTest adds a step that opens the first definition for editing and a query that reads
 * back that definition's two test names. RatioSaveTest runs one save per PanelCase and compares
 * the stored names and any reported error. The later tests cover a saved definition feeding the
 * ratio stored for a finished sample, availability being written and reported only on change, and
 * the assay page's repetitive-test option.
 */
#include "ConfigurationFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/store/SqlQuery.h"
#include "support/RunSamples.h"

namespace {

using namespace ControlsTest;

// Error numbers the screen reports through takeReported, cast to qint32 as PanelCase::reported
// holds them. NotATestName comes when a typed test name is not in the catalogue, and MadeAvailable
// when a definition is switched to available; each carries a definition name as its addition.
constexpr qint32 NotATestName = static_cast<qint32>(0x80047F03u);
constexpr qint32 MadeAvailable = static_cast<qint32>(0x80047F00u);

// The seeded definitions: FT3/FT4 (editable, first) and TSH/FT4 (view only).
class RatioPanelTest : public ConfigurationFixture
{
protected:
    // Presses the Edit button of definition 0 (FT3/FT4) on the report page, leaving the settings
    // panel shown for the caller to read or change.
    frmConfiguration &OpenFirstDefinition()
    {
        frmConfiguration &screen = OpenScreen();
        Press(screen.SScmdChoice[frmConfiguration::ReportPage]);
        Press(screen.ssCmdRatioDef[0]);
        return screen;
    }
    // Joins both test ids of the FT3/FT4 row to Tests; rows() returns the columns joined by '|',
    // so the seeded state reads 'FT3|FT4' and any save shows as a change here.
    QString storedTests() const
    {
        return rows(QStringLiteral("SELECT one.Tests_Name, two.Tests_Name FROM RatioDefConfig"
                                   " JOIN Tests one ON one.Tests_ID = RDC_Test1ID"
                                   " JOIN Tests two ON two.Tests_ID = RDC_Test2ID"
                                   " WHERE RDC_RatioName = 'FT3/FT4'"));
    }
};

// Each control array is indexed by definition: row 0 is the editable FT3/FT4 (Edit), row 1 the
// view-only TSH/FT4 (View), and with two seeded definitions row 2 stays hidden.
TEST_F(RatioPanelTest, ListsTheVisibleDefinitionsWithTheirAvailability)
{
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::ReportPage]);
    EXPECT_EQ(screen.chkBoxCalcTest[0].Caption(), QStringLiteral("FT3/FT4"));
    EXPECT_EQ(screen.ssCmdRatioDef[0].Caption(), QStringLiteral("Edit"));
    EXPECT_EQ(screen.ssCmdRatioDef[1].Caption(), QStringLiteral("View"));
    // FT3 and FT4 are shipped in one unit, pmol/L; TSH and FT4 are not.
    EXPECT_EQ(screen.chkBoxCalcTest[0].Value(), vbChecked);
    EXPECT_EQ(screen.chkBoxCalcTest[1].Value(), vbUnchecked);
    EXPECT_FALSE(screen.chkBoxCalcTest[2].Visible());
}

TEST_F(RatioPanelTest, AnEditableDefinitionOffersItsCandidatesAndTheFormula)
{
    frmConfiguration &screen = OpenFirstDefinition();
    EXPECT_TRUE(screen.SSpnlRatioDefSettings.Visible());
    EXPECT_EQ(screen.txtRatioDefTestName.Text(), QStringLiteral("FT3/FT4"));
    // Only two candidates are listed for the first test; TSH is one of them, as the Choose below
    // shows.
    EXPECT_EQ(screen.cboRatioDefTest1.ListCount(), 2);
    EXPECT_EQ(screen.lblRatioDefFormula.Caption(), QStringLiteral("(FT3 / FT4) * 100"));
    ASSERT_TRUE(Choose(screen.cboRatioDefTest1, QStringLiteral("TSH")));
    EXPECT_EQ(screen.lblRatioDefFormula.Caption(), QStringLiteral("(TSH / FT4) * 100"));
    Press(screen.SSCmdRatioDefCancel);
    EXPECT_FALSE(screen.SSpnlRatioDefSettings.Visible());
    // Cancel wrote nothing: the formula changed on screen, but the store still holds the seeded
    // names.
    EXPECT_EQ(storedTests(), QStringLiteral("FT3|FT4"));
}

// A view-only definition hides Cancel, renames Save to Close and disables the test choice. The one
// remaining button is centred, so twice its left offset plus its width equals the panel width,
// e.g. left 1000 and width 2000 in a panel of 4000.
TEST_F(RatioPanelTest, AViewOnlyDefinitionClosesWithoutWriting)
{
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::ReportPage]);
    Press(screen.ssCmdRatioDef[1]);
    EXPECT_FALSE(screen.SSCmdRatioDefCancel.Visible());
    EXPECT_EQ(screen.SSCmdRatioDefSave.Caption(), QStringLiteral("Close"));
    EXPECT_FALSE(screen.cboRatioDefTest1.Enabled());
    EXPECT_DOUBLE_EQ(screen.SSCmdRatioDefSave.Left() * 2 + screen.SSCmdRatioDefSave.Width(),
                     screen.SSpnlRatioDefSettings.Width());
    Press(screen.SSCmdRatioDefSave);
    EXPECT_FALSE(screen.SSpnlRatioDefSettings.Visible());
    // Closing a view-only definition shows no message, unlike a save of an editable one.
    EXPECT_TRUE(MessageText().isEmpty());
}

// One save case: the texts typed in the two combo boxes, the names expected in the store
// afterwards, and the error number expected to be reported.
struct PanelCase
{
    const char *name;
    const char *test1;
    const char *test2;
    const char *stored; // the definition's tests afterwards
    qint32 reported;    // 0: saved
};

// Lets googletest print a failing case by its name.
void PrintTo(const PanelCase &c, std::ostream *out)
{
    *out << c.name;
}

// Parameterised over PanelCase while keeping RatioPanelTest's helpers.
class RatioSaveTest : public RatioPanelTest, public testing::WithParamInterface<PanelCase>
{};

// Types straight into the combo texts with setText rather than choosing from the list, so names
// outside the candidates, blanks and quotes all reach the save. The panel closes in every case,
// and the stored names show whether anything was written.
TEST_P(RatioSaveTest, WritesOnlyTheNamesOfTests)
{
    const PanelCase &panel = GetParam();
    frmConfiguration &screen = OpenFirstDefinition();
    screen.cboRatioDefTest1.setText(QString::fromLatin1(panel.test1));
    screen.cboRatioDefTest2.setText(QString::fromLatin1(panel.test2));
    Press(screen.SSCmdRatioDefSave);
    EXPECT_EQ(storedTests(), QString::fromLatin1(panel.stored));
    EXPECT_FALSE(screen.SSpnlRatioDefSettings.Visible());
    // On success nothing is reported and the saved message is shown; otherwise exactly one error
    // is expected, with the number the case names.
    const QList<ReportedError> reported = takeReported();
    if (panel.reported == 0) {
        EXPECT_TRUE(reported.isEmpty());
        EXPECT_EQ(MessageText(), QStringLiteral("The ratio definition has been saved."));
        return;
    }
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].number, panel.reported);
    // The addition names the definition being saved, not the test name that was refused.
    if (panel.reported == NotATestName) {
        EXPECT_EQ(reported[0].addition, QStringLiteral("FT3/FT4"));
    }
}

// Both candidates save, and surrounding blanks are trimmed before the lookup ('TSH  ' stores TSH).
// PSA and CEA, not among the two listed candidates, still save because any catalogue test is
// accepted. An unknown name in either box, or a text with quotes, leaves the seeded FT3|FT4 and
// reports NotATestName. The last argument names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatioSaveTest,
    testing::Values(PanelCase{"Candidates", "TSH", "FT3", "TSH|FT3", 0},
                    PanelCase{"TrailingBlanksTrimmed", "TSH  ", " FT4", "TSH|FT4", 0},
                    PanelCase{"AnyTestOfTheCatalogue", "PSA", "CEA", "PSA|CEA", 0},
                    PanelCase{"UnknownFirstTest", "NOPE", "FT4", "FT3|FT4", NotATestName},
                    PanelCase{"UnknownSecondTest", "TSH", "NOPE", "FT3|FT4", NotATestName},
                    PanelCase{"QuoteIsAValueNotCriteria", "x' OR '1'='1", "FT4", "FT3|FT4",
                              NotATestName},
                    // The store refuses a ratio of a test over itself.
                    PanelCase{"SameTestTwiceRefusedByTheStore", "FT4", "FT4", "FT3|FT4",
                              static_cast<qint32>(0x80040E21u)}),
    [](const testing::TestParamInfo<PanelCase> &info) { return std::string(info.param.name); });

// Both definitions are made available and TSH is shown in pmol/L. FT3/FT4 is then saved with TSH
// as its first test, and a finished patient sample is stored with TSH 2.0 and FT4 0.5.
TEST_F(RatioPanelTest, ASavedDefinitionIsWhatTheInstrumentsNextRatioUses)
{
    // TSH/FT4 is shipped unavailable, as its tests' units differ; made available here, with TSH
    // shown in FT4's unit so that a ratio of them has a value.
    SqlQuery(database(), QStringLiteral("UPDATE RatioDefConfig SET RDC_Active = 1")).exec();
    SqlQuery(database(), QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'pmol/L'"
                                        " WHERE Tests_Name = 'TSH'"))
        .exec();
    frmConfiguration &screen = OpenFirstDefinition();
    ASSERT_TRUE(Choose(screen.cboRatioDefTest1, QStringLiteral("TSH")));
    Press(screen.SSCmdRatioDefSave);
    // The save shows a message, which is closed before the test goes on.
    CloseMessage();

    // SampleKey of the stored sample selects the ratio rows written for it.
    const qint32 entry = RunSamples::AddPatient(1, QStringLiteral("ACC-RATIO"));
    const StoredSample stored = New<SampleStore>()->StoreFinishedSample(
        RunSamples::Sample(WorklistKind::Patient, entry,
                           {RunSamples::Result(database(), QStringLiteral("TSH"), 2.0),
                            RunSamples::Result(database(), QStringLiteral("FT4"), 0.5)}));
    // Both definitions now divide TSH by FT4, so both rows hold the same value. FT4 0.5 shows as
    // 6.44 pmol/L, and (2.00 / 6.44) * 100 = 31.056, which rounds to 31.06.
    EXPECT_EQ(rows(QStringLiteral("SELECT RDC_RatioName, RR_Value FROM RatioResults"
                                  " JOIN RatioDefConfig ON RDC_ID = RR_RatioDefConfigID"
                                  " WHERE RR_SampleID = %1 ORDER BY RDC_ID")
                       .arg(stored.SampleKey)),
              QStringLiteral("FT3/FT4|31.06;TSH/FT4|31.06"))
        << "TSH 2.00 over FT4 6.44 pmol/L";
}

// Row 1 (TSH/FT4, shipped unticked) is ticked and saved. Both rows then hold 1, and MadeAvailable
// is reported once with that definition's name.
TEST_F(RatioPanelTest, AvailabilityIsWrittenAndLoggedOnlyWhenItChanges)
{
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::ReportPage]);
    ClickOn(screen.chkBoxCalcTest[1]);
    DrainEvents();
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_EQ(rows(QStringLiteral("SELECT RDC_Active FROM RatioDefConfig ORDER BY RDC_ID")),
              QStringLiteral("1;1"));
    const QList<ReportedError> reported = takeReported();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].number, MadeAvailable);
    EXPECT_EQ(reported[0].addition, QStringLiteral("TSH/FT4"));

    // Nothing changed since the last save, so nothing is reported again.
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_TRUE(takeReported().isEmpty());
}

// Adds two tests whose names differ only in case: HBS with repetitive setting 2 and hbs with 0.
// Showing HBS shows the repetitive-testing frame in place of the reporting units, with option 1
// set. Choosing option 0 and saving stores 0.
TEST_F(ConfigurationFixture, TheRepetitiveTestIsListedByNameAndShowsOnlyItsChoice)
{
    SqlQuery(database(), QStringLiteral("INSERT INTO Tests (Tests_Name, Tests_Units,"
                                        " Tests_CurrentUnit, Tests_AssayType,"
                                        " Tests_RepetitiveTests) VALUES ('HBS', '', '', 5, 2),"
                                        " ('hbs', '', '', 5, 0)"))
        .exec();
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::AssayOptionsPage]);
    // The lower-case duplicate is not listed, so Choose fails.
    ASSERT_FALSE(Choose(screen.cboTestNames, QStringLiteral("hbs")));
    ShowTest(screen.cboTestNames, QStringLiteral("HBS"));
    EXPECT_TRUE(screen.fraRepetitiveTesting.Visible());
    EXPECT_FALSE(screen.fraReportingUnits.Visible());
    EXPECT_TRUE(screen.optRepetitiveTests[1].Value());
    ClickOn(screen.optRepetitiveTests[0]);
    DrainEvents();
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_EQ(rows(QStringLiteral("SELECT Tests_RepetitiveTests FROM Tests"
                                  " WHERE Tests_Name = 'HBS'")),
              QStringLiteral("0"));
}

} // namespace
