/*
 * Checks the ranges and assay options pages: how a test's stored reference ranges are shown,
 * edited, validated and saved, and how the unit chosen for a test changes the limits shown and the
 * results reported elsewhere. RangesPageTest adds OpenRanges to show one test on the ranges page
 * and ChooseUnit to save a unit choice on the assay options page. It also adds storedRanges, which
 * reads a test's ranges as rows joined by ';' with columns joined by '|'. Results are stored
 * through SampleStore and read back through ResultTextCollab to see the effect of a saved range or
 * unit.
 */
#include "ConfigurationFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "components/ReviewData.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/store/SqlQuery.h"
#include "support/RunSamples.h"

namespace {

using namespace ControlsTest;

class RangesPageTest : public ConfigurationFixture
{
protected:
    // The ranges page must be on view before ShowTest picks the test in its list.
    frmConfiguration &OpenRanges(const QString &sTest)
    {
        frmConfiguration &screen = OpenScreen();
        Press(screen.SScmdChoice[frmConfiguration::RangesPage]);
        ShowTest(screen.cboAssayName, sTest);
        return screen;
    }
    // Shows the test's results in its other unit (index 1) or its own (0), as saved on the
    // assay options page.
    void ChooseUnit(frmConfiguration &screen, const QString &sTest, qint16 nOption)
    {
        // The page must be on view before ShowTest, and Save writes only that page's choice.
        Press(screen.SScmdChoice[frmConfiguration::AssayOptionsPage]);
        ShowTest(screen.cboTestNames, sTest);
        ClickOn(screen.optAssayRptUnits[nOption]);
        DrainEvents();
        Press(screen.SScmdSave);
        CloseMessage();
    }
    QString storedRanges(const QString &sTest) const
    {
        // Columns per range: number, name, low, high, low operator, high operator.
        return rows(QStringLiteral("SELECT TR_RangeNum, TR_RangeName, TR_LowLimit, TR_HighLimit,"
                                   " TR_LowOperator, TR_HighOperator FROM TestRanges"
                                   " JOIN Tests ON Tests_ID = TR_TestsID WHERE Tests_Name = '%1'"
                                   " ORDER BY TR_RangeNum")
                        .arg(sTest));
    }
};

// Limits show with two decimals, so 0.4 shows as 0.40; range 2 has only a low limit, so its high
// box is blank, and range 3 has no row, so even its name is blank.
TEST_F(RangesPageTest, AStoredNoLimitShowsAsABlankBox)
{
    frmConfiguration &screen = OpenRanges(QStringLiteral("TSH"));
    EXPECT_EQ(screen.lblReportingUnits.Caption(), QString::fromUtf8("µIU/mL"));
    EXPECT_EQ(screen.txtAssayLow[0].Text(), QStringLiteral("0.40"));
    EXPECT_EQ(screen.txtAssayHigh[0].Text(), QStringLiteral("4.00"));
    EXPECT_EQ(screen.txtAssayRange[1].Text(), QStringLiteral("Suppressed"));
    EXPECT_EQ(screen.txtAssayLow[1].Text(), QStringLiteral("0.10"));
    EXPECT_EQ(screen.txtAssayHigh[1].Text(), QString());
    EXPECT_EQ(screen.cboLowOperator[1].ListIndex(), 1);
    EXPECT_EQ(screen.txtAssayRange[2].Text(), QString());
}

// Narrowing range 1 to 1 to 2.5 makes a TSH result of 3.0 flagged 'H'; after the save the high
// reshows as 2.50.
TEST_F(RangesPageTest, ASavedMainRangeFlagsTheNextResult)
{
    frmConfiguration &screen = OpenRanges(QStringLiteral("TSH"));
    Replace(screen.txtAssayLow[0], QStringLiteral("1"));
    Replace(screen.txtAssayHigh[0], QStringLiteral("2.5"));
    Press(screen.SScmdSave);
    EXPECT_EQ(MessageText(), QStringLiteral("The settings have been saved."));
    CloseMessage();
    EXPECT_EQ(screen.txtAssayHigh[0].Text(), QStringLiteral("2.50"));

    const qint32 entry = RunSamples::AddPatient(1, QStringLiteral("ACC-FLAG"));
    const StoredSample stored = New<SampleStore>()->StoreFinishedSample(
        RunSamples::Sample(WorklistKind::Patient, entry,
                           {RunSamples::Result(database(), QStringLiteral("TSH"), 3.0)}));
    const auto text = New<ResultTextCollab>();
    text->GetResultText(stored.ResultKeys.value(0), 1);
    EXPECT_EQ(text->Flags(), QStringLiteral("H"));
}

// Range 2 keeps its name but loses its only limit, so it is deleted; the seventh row,
// txtAssayRange[6], gets limits and becomes range 7 with both operators 0.
TEST_F(RangesPageTest, RowsAreAddedAndDeletedByTheirLimitsAlone)
{
    frmConfiguration &screen = OpenRanges(QStringLiteral("TSH"));
    // Range 2 loses both limits; its name alone does not keep it.
    Replace(screen.txtAssayLow[1], QString());
    Replace(screen.txtAssayRange[6], QStringLiteral("Pregnancy"));
    Replace(screen.txtAssayLow[6], QStringLiteral("0.2"));
    Replace(screen.txtAssayHigh[6], QStringLiteral("3"));
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_EQ(storedRanges(QStringLiteral("TSH")),
              QStringLiteral("1|Adult|0.4|4|0|0;7|Pregnancy|0.2|3|0|0"));
}

// Range 1 gets a high, so the refusal concerns range 4, whose low of 7 stands alone with no low
// operator; nothing is written.
TEST_F(RangesPageTest, ALowLimitAloneWithoutOperatorIsRefusedAndNothingIsWritten)
{
    const QString before = storedRanges(QStringLiteral("PSA"));
    frmConfiguration &screen = OpenRanges(QStringLiteral("PSA"));
    Replace(screen.txtAssayHigh[0], QStringLiteral("5"));
    Replace(screen.txtAssayLow[3], QStringLiteral("7"));
    Press(screen.SScmdSave);
    EXPECT_EQ(MessageText(), QStringLiteral("A low limit alone needs a low operator."));
    CloseMessage();
    // The operator goes on in the box the message is about.
    EXPECT_TRUE(HasFocus(screen.txtAssayHigh[3]));
    EXPECT_EQ(storedRanges(QStringLiteral("PSA")), before);
}

// A trigger aborts the update of range 2 while range 1's high is changed; afterwards range 1 must
// still hold its old high, so the ranges of one save are undone together.
TEST_F(RangesPageTest, ASaveThatFailsHalfWayLeavesEveryRangeAsItWas)
{
    SqlQuery(database(), QStringLiteral("CREATE TRIGGER RefuseSecond BEFORE UPDATE ON TestRanges"
                                        " WHEN NEW.TR_RangeNum = 2"
                                        " BEGIN SELECT RAISE(ABORT, 'refused'); END"))
        .exec();
    const QString before = storedRanges(QStringLiteral("FER"));
    frmConfiguration &screen = OpenRanges(QStringLiteral("FER"));
    Replace(screen.txtAssayHigh[0], QStringLiteral("500"));
    Press(screen.SScmdSave);
    // The refused write is reported; taking it marks it as expected.
    takeReported();
    EXPECT_EQ(storedRanges(QStringLiteral("FER")), before);
}

// FT4's other unit is pmol/L with factor 12.87. The stored low of 0.8 shows as 0.8 × 12.87 =
// 10.296, rounded to 10.30. A typed high of 25.74 is converted back as 25.74 / 12.87 = 2 and
// stored in the test's own unit.
TEST_F(RangesPageTest, LimitsAreShownAndTypedInTheTestsCurrentUnit)
{
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::AssayOptionsPage]);
    ShowTest(screen.cboTestNames, QStringLiteral("FT4"));
    // The option for the other unit is visible because FT4 has one.
    EXPECT_TRUE(screen.optAssayRptUnits[1].Visible());
    ClickOn(screen.optAssayRptUnits[1]);
    DrainEvents();
    EXPECT_EQ(screen.lblCurrentUnit.Caption(), QStringLiteral("pmol/L"));
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_EQ(rows(QStringLiteral("SELECT Tests_CurrentUnit, Tests_UnitFactor FROM Tests"
                                  " WHERE Tests_Name = 'FT4'")),
              QStringLiteral("pmol/L|12.87"));

    Press(screen.SScmdChoice[frmConfiguration::RangesPage]);
    ShowTest(screen.cboAssayName, QStringLiteral("FT4"));
    EXPECT_EQ(screen.lblReportingUnits.Caption(), QStringLiteral("pmol/L"));
    EXPECT_EQ(screen.txtAssayLow[0].Text(), QStringLiteral("10.30"));
    Replace(screen.txtAssayHigh[0], QStringLiteral("25.74"));
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_EQ(rows(QStringLiteral("SELECT round(TR_HighLimit, 4) FROM TestRanges JOIN Tests"
                                  " ON Tests_ID = TR_TestsID WHERE Tests_Name = 'FT4'"
                                  " AND TR_RangeNum = 1")),
              QStringLiteral("2"));
}

// Limits shown in another unit are rounded to the test's decimals: a save keeps every limit the
// operator left as shown, and a limit typed in that unit shows again exactly as typed.
TEST_F(RangesPageTest, ASaveKeepsTheLimitsLeftAsShownAndShowsTypedOnesAsTyped)
{
    // For each test: the unit on view, range 1's limits as shown, a new high to type, and all of
    // its ranges as stored before.
    struct TypedCase
    {
        const char *test;
        const char *unit;
        const char *shownLow;
        const char *shownHigh;
        const char *typedHigh;
        const char *storedBefore;
    };
    const TypedCase cases[] = {
        // 200 and 900 pg/mL show as 147.56 and 664.02 pmol/L, rounded to whole numbers.
        {"B12", "pmol/L", "148", "664", "665", "1|Adult|200|900|0|0;2|Deficient|150|-1|1|0"},
        {"FT4", "pmol/L", "10.30", "23.17", "23.15", "1|Adult|0.8|1.8|0|0"},
        {"FER", "ng/mL", "30", "400", "401", "1|Male|30|400|0|0;2|Female|15|150|4|2"},
    };
    frmConfiguration &screen = OpenScreen();
    for (const TypedCase &typed : cases) {
        SCOPED_TRACE(typed.test);
        const QString test = QString::fromLatin1(typed.test);
        // FER stays in its own unit, option 0, so its limits show as stored; B12 and FT4 switch to
        // their other unit.
        ChooseUnit(screen, test, typed.test == QLatin1String("FER") ? 0 : 1);
        ASSERT_EQ(storedRanges(test), QLatin1String(typed.storedBefore));
        Press(screen.SScmdChoice[frmConfiguration::RangesPage]);
        ShowTest(screen.cboAssayName, test);
        EXPECT_EQ(screen.lblReportingUnits.Caption(), QLatin1String(typed.unit));
        EXPECT_EQ(screen.txtAssayLow[0].Text(), QLatin1String(typed.shownLow));
        EXPECT_EQ(screen.txtAssayHigh[0].Text(), QLatin1String(typed.shownHigh));

        // A save with no edits must not turn the rounded values shown into new stored limits, so
        // storedBefore is unchanged.
        Press(screen.SScmdSave);
        CloseMessage();
        EXPECT_EQ(storedRanges(test), QLatin1String(typed.storedBefore));

        // Typed the same again, a limit is still the one shown.
        Replace(screen.txtAssayLow[0], QLatin1String(typed.shownLow));
        Replace(screen.txtAssayHigh[0], QLatin1String(typed.typedHigh));
        Press(screen.SScmdSave);
        CloseMessage();
        EXPECT_EQ(screen.txtAssayLow[0].Text(), QLatin1String(typed.shownLow));
        EXPECT_EQ(screen.txtAssayHigh[0].Text(), QLatin1String(typed.typedHigh));
        const QString stored = storedRanges(test);
        // Sections 0 to 2 are range 1's number, name and low, and sections 4 onwards are its
        // operators and every later range, so only section 3, range 1's high, may differ.
        EXPECT_EQ(stored.section(QLatin1Char('|'), 0, 2),
                  QString::fromLatin1(typed.storedBefore).section(QLatin1Char('|'), 0, 2));
        EXPECT_EQ(stored.section(QLatin1Char('|'), 4),
                  QString::fromLatin1(typed.storedBefore).section(QLatin1Char('|'), 4));
        // Shown again after another test was on view, it still reads as typed.
        ShowTest(screen.cboAssayName, QStringLiteral("TSH"));
        ShowTest(screen.cboAssayName, test);
        EXPECT_EQ(screen.txtAssayHigh[0].Text(), QLatin1String(typed.typedHigh));
    }
}

TEST_F(RangesPageTest, TheUnitChosenOnTheAssayOptionsPageIsTheUnitResultsAreShownIn)
{
    const qint32 entry = RunSamples::AddPatient(1, QStringLiteral("ACC-UNIT"));
    const qint32 resultId = New<SampleStore>()
                                ->StoreFinishedSample(RunSamples::Sample(
                                    WorklistKind::Patient, entry,
                                    {RunSamples::Result(database(), QStringLiteral("FT4"), 1.0)}))
                                .ResultKeys.value(0);
    const auto text = New<ResultTextCollab>();
    frmConfiguration &screen = OpenScreen();
    Press(screen.SScmdChoice[frmConfiguration::AssayOptionsPage]);
    ShowTest(screen.cboTestNames, QStringLiteral("FT4"));
    // The assay options page and FT4 are already on view, so each choice needs only a click and a
    // save.
    const auto chooseUnit = [&](qint16 nOption) {
        ClickOn(screen.optAssayRptUnits[nOption]);
        DrainEvents();
        Press(screen.SScmdSave);
        CloseMessage();
    };

    chooseUnit(1);
    EXPECT_EQ(text->GetResultText(resultId, 1), QStringLiteral("12.87"));
    EXPECT_EQ(text->Units(), QStringLiteral("pmol/L"));
    // Above the stored range's 1.80 as shown, inside it as stored.
    EXPECT_TRUE(text->IsNormal());

    chooseUnit(0);
    EXPECT_EQ(text->GetResultText(resultId, 1), QStringLiteral("1.00"));
    EXPECT_EQ(text->Units(), QStringLiteral("ng/dL"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Res_Value FROM Results")), QStringLiteral("1"));
}

} // namespace
