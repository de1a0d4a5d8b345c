#include "ReviewScreenFixture.h"

#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmDummy.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "support/LabelFits.h"

using namespace ControlsTest;

namespace {

QString Text(qint32 lNumber)
{
    return g_objStringTable->GetString(lNumber);
}

class DisplayTest : public ReviewScreenFixture
{
protected:
    // The seeded ratios' members are shown unconverted in one unit, so both ratios can be
    // computed and are made available.
    void GiveThyroidTestsOneUnit()
    {
        Exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'u', Tests_UnitFactor = 1"
                            " WHERE Tests_Name IN ('TSH', 'FT4', 'FT3')"));
        Exec(QStringLiteral("UPDATE RatioDefConfig SET RDC_Active = 1"));
    }

    double StoredRatio(const QString &sName) const
    {
        SqlQuery query(database(), QStringLiteral("SELECT RR_Value FROM RatioResults JOIN"
                                                  " RatioDefConfig ON RDC_ID = RR_RatioDefConfigID"
                                                  " WHERE RDC_RatioName = :name"));
        query.bind(QStringLiteral(":name"), sName).exec();
        return query.next() ? query.value<double>(0) : -1;
    }
};

TEST_F(DisplayTest, APatientShowsFieldsResultsFirstRangesAndReadTime)
{
    FinishedResult tsh = Result(QStringLiteral("TSH"), 12.5);
    tsh.Dilution = 4;
    StorePatient(7, QTime(9, 0), {tsh, Result(QStringLiteral("PSA"), 0.5)});
    OpenScreen();

    EXPECT_EQ(Value(0), QStringLiteral("7"));
    EXPECT_EQ(Value(1), QStringLiteral("Miller, Ann"));
    EXPECT_EQ(Value(6), QStringLiteral("ACC"));
    EXPECT_FALSE(Screen().lblSampleReadValueDate.Caption().isEmpty());
    EXPECT_EQ(Screen().lblSampleReadValueTime.Caption(), QStringLiteral("09:00:00"));
    const QStringList rows = ResultRows(3);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("TSH|12.50-H,D|"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("PSA|0.50|"))) << rows[1].toStdString();
    // The first row is selected with its dilution and ranges, the high flag drawn red.
    ListItem &first = Screen().lstvRRResultsData.ListItems().Item(1);
    EXPECT_TRUE(first.Selected());
    EXPECT_EQ(first.SubItemForeColor(frmReviewResults::ResultColumn), 0x0000FFu);
    EXPECT_EQ(Value(5), QStringLiteral("4"));
    EXPECT_EQ(Value(9), QStringLiteral("TSH"));
    EXPECT_FALSE(RangeRows().isEmpty());

    // A click on the second row lists its ranges instead.
    ClickResultRow(2);
    EXPECT_EQ(Value(9), QStringLiteral("PSA"));
    EXPECT_EQ(Value(5), QStringLiteral("1"));
    EXPECT_EQ(Screen().lstvRRResultsData.ListItems().Item(2).SubItemForeColor(1),
              Screen().lstvRRResultsData.ForeColor());
}

// The stored value and the stored limits are in the storage unit; both are shown in the unit
// chosen for the test, while the flag stays the stored value's.
TEST_F(DisplayTest, AResultAndItsRangesAreShownInTheTestsCurrentUnit)
{
    Exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'mIU/L', Tests_UnitFactor = 2"
                        " WHERE Tests_Name = 'TSH'"));
    Exec(QStringLiteral("UPDATE QCLevels SET QCLevels_LowLimit = 1, QCLevels_HighLimit = 3"));
    StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 3.0)});
    StoreControl(20, QTime(9, 5), {Result(QStringLiteral("TSH"), 2.5)});
    OpenScreen();
    ChoosePanel(1);

    EXPECT_EQ(ResultRows(3), QStringList{QStringLiteral("TSH|6.00|mIU/L")});
    EXPECT_EQ(RangeRows(), (QStringList{"Adult|0.80 - 8.00", "Suppressed|<0.20"}));

    ChoosePanel(3);
    EXPECT_EQ(ResultRows(3), QStringList{QStringLiteral("TSH|5.00|mIU/L")});
    EXPECT_EQ(RangeRows(), QStringList{QStringLiteral("TSH|2.00-6.00")});
}

struct StatusCase
{
    const char *name;
    qint32 status;
    qint32 text; // 0: empty
};

void PrintTo(const StatusCase &c, std::ostream *out)
{
    *out << c.name;
}

class StatusTest : public DisplayTest, public testing::WithParamInterface<StatusCase>
{};

TEST_P(StatusTest, AResultWithoutValueShowsItsStatusAndNoDilution)
{
    StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 0, RunStatus::NoValue)});
    Exec(QStringLiteral("UPDATE Results SET Res_Status = %1").arg(GetParam().status));
    OpenScreen();

    const QString expected = GetParam().text == 0 ? QString() : Text(GetParam().text);
    EXPECT_EQ(ResultRows(3), QStringList{QStringLiteral("TSH|%1|").arg(expected)});
    EXPECT_EQ(Screen().lstvRRResultsData.ListItems().Item(1).SubItems(8), QString());
}

INSTANTIATE_TEST_SUITE_P(States, StatusTest,
                         testing::Values(StatusCase{"Pending", 0, 399}, StatusCase{"Done", 1, 471},
                                         StatusCase{"Measuring", 3, 256}, StatusCase{"Five", 5, 0},
                                         StatusCase{"Fault", 12, 216}),
                         [](const auto &info) { return info.param.name; });

TEST_F(DisplayTest, RatioGroupsFollowThePlainRowsSeparatedFromEachOther)
{
    GiveThyroidTestsOneUnit();
    StorePatient(7, QTime(9, 0),
                 {Result(QStringLiteral("TSH"), 2.0), Result(QStringLiteral("FT4"), 0.5),
                  Result(QStringLiteral("FT3"), 3.0), Result(QStringLiteral("PSA"), 1.0)});
    OpenScreen();

    const QStringList rows = ResultRows(2);
    EXPECT_EQ(rows, (QStringList{"PSA|1.00", "|", "FT3|3.00", "FT4|0.50-L", "|FT3/FT4 = 600.00",
                                 "|", "TSH|2.00", "FT4|0.50-L", "|TSH/FT4 = 400.00"}));
    // A ratio row is no result: its click clears the dilution and the ranges.
    ClickResultRow(5);
    EXPECT_EQ(Value(5), QString());
    EXPECT_TRUE(RangeRows().isEmpty());
    EXPECT_FALSE(Screen().lstvRRResultsData.ListItems().Item(5).Selected());
}

// The ratio shown is the number stored: (FT3 / FT4) x 100 of the two as a new database shows
// them, in pmol/L (FT3 3.20 pg/mL is 4.92, FT4 1.25 ng/dL is 16.09), with their two decimals.
TEST_F(DisplayTest, TheRatioShownIsTheRatioStored)
{
    StorePatient(7, QTime(9, 0),
                 {Result(QStringLiteral("FT3"), 3.2), Result(QStringLiteral("FT4"), 1.25)});
    OpenScreen();

    EXPECT_EQ(ResultRows(2).last(), QStringLiteral("|FT3/FT4 = 30.58"));
    EXPECT_DOUBLE_EQ(StoredRatio(QStringLiteral("FT3/FT4")), 30.58);
}

TEST_F(DisplayTest, ARatioThatCannotBeShownSaysErrorInRedAndIsReported)
{
    // FT4 shown in ng/dL again while FT3 stays in pmol/L: the ratio's units differ.
    Exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = Tests_Units, Tests_UnitFactor = 1"
                        " WHERE Tests_Name = 'FT4'"));
    StorePatient(7, QTime(9, 0),
                 {Result(QStringLiteral("FT3"), 3.0), Result(QStringLiteral("FT4"), 0.0)});
    OpenScreen();

    const QStringList rows = ResultRows(2);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2], QStringLiteral("|FT3/FT4 = ") + Text(216));
    EXPECT_EQ(Screen().lstvRRResultsData.ListItems().Item(3).SubItemForeColor(1), 0x0000FFu);
    const QList<ReportedError> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(quint32(errors[0].number), 0x80047F40u);
    EXPECT_EQ(errors[0].source, QStringLiteral("frmReviewResults||DisplaySpecialRow|"));
    // The note names the sample as the operator knows it: the instrument's sample ID repeats.
    EXPECT_EQ(errors[0].addition, Text(5959).arg(7).arg(QStringLiteral("ACC")));
}

// Another window that comes to the front and goes (the toolbar, as its button is pressed, or the
// error list) makes the screen read again when it comes back; the sample it shows again is no
// new display of it, and its ratio is reported once. A display chosen again reports again.
TEST_F(DisplayTest, ARatioThatCannotBeShownIsReportedOncePerDisplay)
{
    Exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = Tests_Units, Tests_UnitFactor = 1"
                        " WHERE Tests_Name = 'FT4'"));
    StorePatient(7, QTime(9, 0),
                 {Result(QStringLiteral("FT3"), 3.0), Result(QStringLiteral("FT4"), 1.2)});
    OpenScreen();
    ASSERT_EQ(TakeErrors().size(), 1);
    const QString shown = Value(0);

    frmDummy &between = DefaultInstance<frmDummy>();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ShowActive(between);
        between.Hide();
        ShowActive(Screen());
        EXPECT_TRUE(TakeErrors().isEmpty());
        EXPECT_EQ(Value(0), shown);
    }
    ChoosePanel(frmReviewResults::PatientType);
    EXPECT_EQ(TakeErrors().size(), 1) << "the patient chosen again is displayed again";
}

TEST_F(DisplayTest, AControlListsARangeForEveryResultWithLimitsEvenAfterOneWithout)
{
    GiveThyroidTestsOneUnit();
    StoreControl(20, QTime(9, 0),
                 {Result(QStringLiteral("TSH"), 2.0), Result(QStringLiteral("FT4"), 1.0)});
    // TSH's limits were removed since; the walk goes on past it and past the ratio row.
    Exec(QStringLiteral("UPDATE Results SET Res_CtlRangesKey = 999999 WHERE Res_ID ="
                        " (SELECT MIN(Res_ID) FROM Results)"));
    OpenScreen();
    ChoosePanel(3);

    EXPECT_EQ(Value(21), QStringLiteral("THYROID"));
    const QStringList ranges = RangeRows();
    ASSERT_EQ(ranges.size(), 1) << ranges.join(';').toStdString();
    EXPECT_TRUE(ranges[0].startsWith(QStringLiteral("FT4|")));
    EXPECT_EQ(ResultRows(2).last(), QStringLiteral("|TSH/FT4 = 200.00"));
    EXPECT_FALSE(Screen().lstvRRResultsData.ListItems().Item(1).Selected());
    // A control's rows are not for choosing.
    ClickResultRow(2);
    EXPECT_FALSE(Screen().lstvRRResultsData.ListItems().Item(2).Selected());
}

TEST_F(DisplayTest, AControlWithRatioRowsStillListsItsRanges)
{
    GiveThyroidTestsOneUnit();
    StoreControl(20, QTime(9, 0),
                 {Result(QStringLiteral("FT3"), 3.0), Result(QStringLiteral("FT4"), 1.5)});
    OpenScreen();
    ChoosePanel(3);

    EXPECT_EQ(ResultRows(2).last(), QStringLiteral("|FT3/FT4 = 200.00"));
    EXPECT_EQ(RangeRows().size(), 2);
}

TEST_F(DisplayTest, AnAdjustorEndsWithItsMeanAndCVAndHidesTheRanges)
{
    StoreAdjustor(30, QTime(9, 0));
    OpenScreen();

    EXPECT_EQ(Screen().CurrentType(), frmReviewResults::AdjustorType);
    EXPECT_EQ(Value(14), QStringLiteral("TSH"));
    EXPECT_EQ(Value(12), QStringLiteral("1"));
    EXPECT_EQ(Value(16), Text(250)) << "the level's name, as the worklist entry names it";
    // The replicates 1100, 1000 and 900 spread too far for the kit: its adjustment left out the
    // first, and the mean and CV are those of the other two.
    const QStringList rows = ResultRows(2);
    ASSERT_EQ(rows.size(), 4) << rows.join(';').toStdString();
    EXPECT_EQ(rows[1], QStringLiteral("|") + Text(333) + QStringLiteral(" 950"));
    EXPECT_EQ(rows[2], QStringLiteral("|    ") + Text(155) + QStringLiteral(" 7.443") + Text(4));
    EXPECT_FALSE(Screen().lstvRefRanges.Visible());
}

// The mean and CV shown are those the adjustment used: with a replicate left out, over the two
// others, and the left-out one named in red.
TEST_F(DisplayTest, AnAdjustorShowsTheMeanAndCVItsAdjustmentUsed)
{
    using namespace RunSamples;
    const qint32 adjustors = AdjustorsId(database(), QStringLiteral("TSH"), 2);
    FinishedSample sample = Sample(WorklistKind::Adjustor, AddAdjustor(30, adjustors),
                                   {Result(QStringLiteral("TSH"), 2.0)});
    sample.AdjustorsID = adjustors;
    sample.Results[0].Replicates = {7000, 7050, 9000};
    Store(sample, 30, QTime(9, 0));
    OpenScreen();

    const QStringList rows = ResultRows(2);
    ASSERT_EQ(rows.size(), 4) << rows.join(';').toStdString();
    EXPECT_EQ(rows[1], QStringLiteral("|") + Text(333) + QStringLiteral(" 7025"));
    EXPECT_EQ(rows[2], QStringLiteral("|    ") + Text(155) + QStringLiteral(" 0.503") + Text(4));
    EXPECT_EQ(rows[3], QStringLiteral("|    ") + Text(5804).arg(3).arg(QStringLiteral("9000")));
    EXPECT_EQ(Screen().lstvRRResultsData.ListItems().Item(4).SubItemForeColor(1), 0x0000FFu);
}

TEST_F(DisplayTest, AVerifierListsItsOwnRangeOnce)
{
    StoreVerifier(40, QTime(9, 0),
                  {Result(QStringLiteral("TSH"), 2.0), Result(QStringLiteral("PSA"), 1.0)});
    OpenScreen();

    EXPECT_EQ(Value(31), QStringLiteral("VER-1"));
    EXPECT_EQ(Value(33), QStringLiteral("A"));
    EXPECT_EQ(RangeRows(), QStringList{QStringLiteral("TSH|1.5-9.5")});
    EXPECT_TRUE(Screen().lstvRefRanges.Visible());
}

// A verifier's range is its own, as stored with its own digits: the unit chosen for its test
// (FT3 in pmol/L, 1.536 to the stored unit) does not scale it, only the number format shows.
TEST_F(DisplayTest, AVerifiersOwnRangeIsShownAsItCame)
{
    Exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'pmol/L', Tests_UnitFactor = 1.536"
                        " WHERE Tests_Name = 'FT3'"));
    StoreVerifier(40, QTime(9, 0), {Result(QStringLiteral("FT3"), 2.0)});
    OpenScreen();
    EXPECT_EQ(RangeRows(), QStringList{QStringLiteral("FT3|1.5-9.5")});

    Exec(QStringLiteral("UPDATE Config SET Config_NumberFormat = 2"));
    Screen().Hide();
    OpenScreen();
    EXPECT_EQ(RangeRows(), QStringList{QStringLiteral("FT3|1,5-9,5")});
}

// Each field shows whole at the length its entry box takes: a 20-character accession and patient
// ID, a last and a first name of 30 characters each, a 30-character physician; a verifier's
// accession and a control's 20-character source the same.
TEST_F(DisplayTest, EveryFieldShowsItsWholeText)
{
    const qint32 patient = StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)},
                                        QStringLiteral("ACCESSIONABCDEFGHIJK"));
    Exec(QStringLiteral("UPDATE PatientSamples SET PS_LastName = 'Vanderbergh-Oosterhuisdijkstra',"
                        " PS_FirstName = 'Annemarie-Wilhelmina-Josephine', PS_Identifier = "
                        "'PATIENTID-0123456789',"
                        " PS_PhysicianName = 'Dr Hieronymus Wolfgang Bakkers',"
                        " PS_Birthdate = '1970-12-28' WHERE PS_SamplesID = %1")
             .arg(patient));
    StoreControl(20, QTime(9, 5), {Result(QStringLiteral("TSH"), 2.5)});
    Exec(QStringLiteral("UPDATE ControlSamples SET CLS_ControlSource = 'MANUFACTURERSOURCE20'"));
    StoreVerifier(40, QTime(9, 10), {Result(QStringLiteral("TSH"), 2.0)});
    Exec(QStringLiteral("UPDATE VerifierSamples SET VS_AccNum = 'VERIFIERACCESSION201'"));
    OpenScreen();

    const std::pair<qint32, QList<qint16>> kinds[] = {
        {frmReviewResults::PatientType, {0, 1, 2, 3, 5, 6, 7, 8}},
        {frmReviewResults::ControlType, {19, 20, 21, 22, 23, 24, 25}},
        {frmReviewResults::VerifierType, {29, 30, 31, 32, 33}},
    };
    for (const auto &[nKind, fields] : kinds) {
        ChoosePanel(nKind);
        for (const qint16 nField : fields) {
            ExpectShowsWhole(Screen().lblSampleInfoValues[nField]);
            ExpectShowsWhole(Screen().lblSampleInfoLabels[nField]);
        }
    }
    ChoosePanel(frmReviewResults::PatientType);
    EXPECT_EQ(Value(6), QStringLiteral("ACCESSIONABCDEFGHIJK"));
    EXPECT_EQ(Value(1),
              QStringLiteral("Vanderbergh-Oosterhuisdijkstra, Annemarie-Wilhelmina-Josephine"));
}

TEST_F(DisplayTest, ASampleWithoutResultsShowsItsFieldsOnly)
{
    const qint32 key = StorePatient(7, QTime(9, 0), {Result(QStringLiteral("TSH"), 2.0)});
    Exec(QStringLiteral("DELETE FROM RatioResults"));
    Exec(QStringLiteral("DELETE FROM Results WHERE Res_SamplesID = %1").arg(key));
    OpenScreen();

    EXPECT_EQ(Value(0), QStringLiteral("7"));
    EXPECT_TRUE(ResultRows().isEmpty());
    EXPECT_EQ(Value(9), QString());
    EXPECT_TRUE(RangeRows().isEmpty());
    EXPECT_TRUE(Screen().SScmdPrint.Enabled());
}

} // namespace
