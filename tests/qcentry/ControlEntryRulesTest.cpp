/*
 * Tests the rules tab of control entry and how its saves reach the store and the QC of later runs.
 * Each test opens the screen on the rules tab for one test through openRulesOf, acts on the scheme
 * options, count list and save button, then reads the stored rule back with storedRule. A changed
 * scheme is expected to raise a confirmation whose text question rebuilds from RuleChangeTexts; a
 * Yes is checked against the stored rule, its levels' flags and one report or event-log line. The
 * later tests cover rollback when a level's flag is refused, runs judged against entered limits,
 * and tab switches during an add.
 */
#include "QCEntryFixture.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentRun.h"
#include "components/QCEntryErrors.h"
#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"
#include "qc/QCFieldRules.h"
#include "support/RunSamples.h"

namespace {

// One test's stored rule plus the span of its levels' use-for-QC flags, compared as a whole
// through the defaulted operator==.
struct StoredRule
{
    qint32 rule;
    qint32 count;
    qint32 state;
    // The lowest and highest use-for-QC flag of the test's levels.
    qint32 minFlag;
    qint32 maxFlag;
    bool operator==(const StoredRule &) const = default;
};

class ControlEntryRulesTest : public QCEntryFixture
{
protected:
    // Reads the test's QCRules row; the two subqueries take the MIN and MAX flag over every level
    // of every lot linked to the test, so {.., 1, 1} means all flagged and {.., 0, 0} none. A test
    // without a rule row fails the expectation.
    StoredRule storedRule(const QString &sTest) const
    {
        SqlQuery query(database(),
                       QStringLiteral("SELECT QCRules_QCRule, QCRules_NumControls,"
                                      " QCRules_QCState, (SELECT MIN(QCLevels_UseForQC) FROM"
                                      " QCLevels JOIN TestsControls ON TstCtl_ID ="
                                      " QCLevels_TstCtlID WHERE TstCtl_TestsID = Tests_ID),"
                                      " (SELECT MAX(QCLevels_UseForQC) FROM QCLevels JOIN"
                                      " TestsControls ON TstCtl_ID = QCLevels_TstCtlID WHERE"
                                      " TstCtl_TestsID = Tests_ID) FROM QCRules JOIN Tests ON"
                                      " Tests_ID = QCRules_TestsID WHERE Tests_Name = :test"));
        query.bind(QStringLiteral(":test"), sTest).exec();
        EXPECT_TRUE(query.next());
        return {query.value<qint32>(0), query.value<qint32>(1), query.value<qint32>(2),
                query.value<qint32>(3), query.value<qint32>(4)};
    }

    // EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros only work in functions
    // returning void, and this one returns the screen.
    frmControlEntry &openRulesOf(const QString &sTest)
    {
        frmControlEntry &screen = OpenScreen();
        // Tab 1 is the rules tab; cboTestNames and the scheme options live there.
        screen.SStabControlEntry.setTab(1);
        EXPECT_TRUE(Choose(screen.cboTestNames, sTest));
        return screen;
    }

    // The expected confirmation is the strings of every rule-change text id for this pair of
    // schemes, joined by two spaces.
    QString question(qint32 nPrev, qint32 nNow) const
    {
        QStringList texts;
        for (const qint32 lText : RuleChangeTexts(nPrev, nNow))
            texts.append(Text(lText));
        return texts.join(QStringLiteral("  "));
    }
};

struct SchemeCase
{
    const char *name;
    const char *test;
    qint16 scheme;
    qint32 prevScheme;
    StoredRule stored;
    // The event code expected at the head of the single report, such as QCOn, RuleChanged or
    // QCOff.
    qint32 event;
};

void PrintTo(const SchemeCase &c, std::ostream *out)
{
    *out << c.name;
}

class SchemeChangeTest : public ControlEntryRulesTest,
                         public ::testing::WithParamInterface<SchemeCase>
{};

// A changed scheme is asked about; Yes writes the rule, the level flags and the event naming
// the test and the operator.
TEST_P(SchemeChangeTest, YesWritesTheRuleItsLevelFlagsAndTheEvent)
{
    const SchemeCase &c = GetParam();
    frmControlEntry &screen = openRulesOf(QLatin1String(c.test));
    Click(screen.optRule[c.scheme]);
    Click(screen.SSCmdRuleSave);
    EXPECT_EQ(OpenMessageText(), question(c.prevScheme, c.scheme));
    Answer(6);
    EXPECT_EQ(storedRule(QLatin1String(c.test)), c.stored);
    ASSERT_EQ(m_reports.reports.size(), 1);
    // The report reads code|method|test (operator), with lab1 as the fixture's operator.
    EXPECT_EQ(m_reports.reports.first(),
              QStringLiteral("%1|frmControlEntry::UpdateQCRule|%2 (lab1)")
                  .arg(c.event)
                  .arg(QLatin1String(c.test)));
    // Emptied once checked, so the logged event is not left among the reports.
    m_reports.reports.clear();
}

// Worked cases: AFP from scheme 0 to 3 stores rule 3, state 2 and every flag 1; TSH from 2 to 0
// stores state 0 and clears every flag. The count of 2 is untouched in each case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchemeChangeTest,
    ::testing::Values(SchemeCase{"switchedOn", "AFP", 3, 0, {3, 2, 2, 1, 1}, QCEntryError::QCOn},
                      SchemeCase{
                          "changed", "FT3", 2, 1, {2, 2, 2, 1, 1}, QCEntryError::RuleChanged},
                      SchemeCase{"switchedOff", "TSH", 0, 2, {0, 2, 0, 0, 0}, QCEntryError::QCOff}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ControlEntryRulesTest, NoPutsTheStoredRuleBackAndWritesNothing)
{
    frmControlEntry &screen = openRulesOf(QStringLiteral("TSH"));
    Click(screen.optRule[1]);
    Click(screen.SSCmdRuleSave);
    Answer(7);
    EXPECT_TRUE(screen.optRule[2].Value());
    // TSH's scheme before the change was 2, so No must bring the option and the stored row back to
    // exactly that.
    EXPECT_EQ(storedRule(QStringLiteral("TSH")), (StoredRule{2, 2, 2, 1, 1}));
}

TEST_F(ControlEntryRulesTest, AnotherCountIsWrittenWithoutAQuestion)
{
    frmControlEntry &screen = openRulesOf(QStringLiteral("CEA"));
    EXPECT_EQ(screen.cboNumControls.Text(), QStringLiteral("4"));
    ASSERT_TRUE(Choose(screen.cboNumControls, QStringLiteral("6")));
    Click(screen.SSCmdRuleSave);
    // Only a changed scheme is confirmed; a count change saves at once and reports no event.
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(storedRule(QStringLiteral("CEA")).count, 6);
    EXPECT_TRUE(m_reports.reports.isEmpty());
}

// A stored count the list does not offer chooses none, so the count of the test shown before is
// never written for this one.
TEST_F(ControlEntryRulesTest, ACountTheListDoesNotOfferIsKept)
{
    // 5 is set directly in the store so that the count list has no entry for it.
    SqlQuery(database(), QStringLiteral("UPDATE QCRules SET QCRules_NumControls = 5 WHERE"
                                        " QCRules_TestsID = (SELECT Tests_ID FROM Tests WHERE"
                                        " Tests_Name = 'TSH')"))
        .exec();
    frmControlEntry &screen = openRulesOf(QStringLiteral("CEA"));
    // CEA, shown first, has count 4 chosen; moving to TSH must not carry that 4 over.
    ASSERT_TRUE(Choose(screen.cboTestNames, QStringLiteral("TSH")));
    // -1 means no entry is chosen, so the save has no count to write and TSH keeps 5.
    EXPECT_EQ(screen.cboNumControls.ListIndex(), -1);
    Click(screen.SSCmdRuleSave);
    EXPECT_EQ(storedRule(QStringLiteral("TSH")).count, 5);
}

// Outside a session the event goes to the event log with the test and the operator.
TEST_F(ControlEntryRulesTest, WithoutASessionTheEventKeepsTestAndOperator)
{
    // Outside a session the event is written to the event log as "code method test (operator)"
    // instead of the report list.
    LeaveSession();
    frmControlEntry &screen = openRulesOf(QStringLiteral("FER"));
    Click(screen.optRule[0]);
    Click(screen.SSCmdRuleSave);
    Answer(6);
    ASSERT_EQ(m_eventLog->lines.size(), 1);
    EXPECT_EQ(
        m_eventLog->lines.first(),
        QStringLiteral("%1 frmControlEntry::UpdateQCRule FER (lab1)").arg(QCEntryError::QCOff));
}

struct JudgedCase
{
    const char *name;
    double value;
    qint32 status;
};

void PrintTo(const JudgedCase &c, std::ostream *out)
{
    *out << c.name;
}

class EnteredLimitsTest : public ControlEntryRulesTest,
                          public ::testing::WithParamInterface<JudgedCase>
{};

// What is entered here is what the instrument judges the next control run against.
TEST_P(EnteredLimitsTest, TheNextControlRunIsJudgedAgainstTheEnteredLimits)
{
    // TSH is first moved to scheme 1 so that its levels are used for QC; that rule event is not
    // under test here and is cleared.
    frmControlEntry &screen = openRulesOf(QStringLiteral("TSH"));
    Click(screen.optRule[1]);
    Click(screen.SSCmdRuleSave);
    Answer(6);
    m_reports.reports.clear();
    screen.SStabControlEntry.setTab(0);

    Click(screen.SSpnlAction[1]);
    TypeInto(screen.txtIDName, QStringLiteral("entered"));
    TypeInto(screen.txtIDLot, QStringLiteral("E1"));
    PickExpiration(60);
    Click(screen.txtIDTest);
    PickTest(QStringLiteral("TSH"));
    PickLevel(1);
    TypeInto(screen.txtMean, QStringLiteral("5"));
    TypeInto(screen.txtSD, QStringLiteral("0.5"));
    // With mean 5 and SD 0.5 the calculated limits are 4 and 6, matching the stored
    // "5|0.5|2|4|6|1" with multiplier 2.
    Click(screen.SScmdCalculateLimits);
    // Ticking the QC box raises a question; Yes keeps it ticked, so the level is stored with flag
    // 1.
    Click(screen.chkQC);
    Answer(6);
    Click(screen.SScmdSave);
    Answer(1);
    ASSERT_EQ(StoredLevel(QStringLiteral("E1"), QStringLiteral("TSH"), 1),
              QStringLiteral("5|0.5|2|4|6|1"));

    // The name typed as "entered" is looked up as "ENTERED", the form in which the screen stores
    // names.
    const qint32 lLot = RunSamples::ControlsId(database(), QStringLiteral("ENTERED"));

    FinishedSample sample = RunSamples::Sample(
        WorklistKind::Control, RunSamples::AddControl(0, lLot, 1),
        {RunSamples::Result(database(), QStringLiteral("TSH"), GetParam().value)});
    // The instrument reports the lot and level it read.
    sample.ControlsID = lLot;
    sample.ControlLevel = 1;
    // Storing the finished control sample is what creates the QCRuns row read below.
    New<SampleStore>()->StoreFinishedSample(sample);

    SqlQuery run(database(), QStringLiteral("SELECT QCRun_Status, QCRun_Mean, QCRun_SD,"
                                            " QCRun_LowLimit, QCRun_HighLimit FROM QCRuns"
                                            " WHERE QCRun_ControlsID = :lot"));
    run.bind(QStringLiteral(":lot"), lLot).exec();
    ASSERT_TRUE(run.next());
    EXPECT_EQ(run.value<qint32>(0), GetParam().status);
    EXPECT_DOUBLE_EQ(run.value<double>(1), 5);
    EXPECT_DOUBLE_EQ(run.value<double>(2), 0.5);
    EXPECT_DOUBLE_EQ(run.value<double>(3), 4);
    EXPECT_DOUBLE_EQ(run.value<double>(4), 6);
}

// 5.9 lies inside 4 to 6 and gives status 1; 6.1 lies above 6 and gives status 2.
INSTANTIATE_TEST_SUITE_P(Cases, EnteredLimitsTest,
                         ::testing::Values(JudgedCase{"inside", 5.9, 1},
                                           JudgedCase{"outside", 6.1, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The rule and its levels' flags are written together: when a level refuses its flag, the rule
// stays as it was and no event is logged.
TEST_F(ControlEntryRulesTest, ARefusedLevelFlagLeavesTheRuleAsItWas)
{
    // The trigger aborts any update of a level's use-for-QC flag, so the save fails and the
    // resulting error report is expected.
    m_bErrorsExpected = true;
    SqlQuery(database(), QStringLiteral("CREATE TEMP TRIGGER KeepFlags BEFORE UPDATE OF"
                                        " QCLevels_UseForQC ON QCLevels BEGIN"
                                        " SELECT RAISE(ABORT, 'kept'); END"))
        .exec();
    frmControlEntry &screen = openRulesOf(QStringLiteral("AFP"));
    Click(screen.optRule[2]);
    Click(screen.SSCmdRuleSave);
    Answer(6);
    // AFP keeps scheme 0 with every flag 0: the rule row is not written when the flag update
    // fails, and the one report is the error, not an event.
    EXPECT_EQ(storedRule(QStringLiteral("AFP")), (StoredRule{0, 2, 0, 0, 0}));
    EXPECT_TRUE(screen.Enabled());
    ASSERT_EQ(m_reports.reports.size(), 1);
    EXPECT_TRUE(m_reports.reports.first().contains(QStringLiteral("UpdateQCRule")));
}

// A look at the rules tab during an add leaves what was entered: back on the first tab the new
// lot's test and targets are still there, and they are what the save stores.
TEST_F(ControlEntryRulesTest, ALookAtTheRulesDuringAnAddKeepsWhatWasEntered)
{
    frmControlEntry &screen = OpenScreen();
    EnterNewControl(QStringLiteral("NEWCTL"), QStringLiteral("N1"), QStringLiteral("TSH"), 1,
                    QStringLiteral("12.5"), QStringLiteral("1.5"));
    // Going to the rules tab and straight back must not reset the add under way.
    screen.SStabControlEntry.setTab(1);
    screen.SStabControlEntry.setTab(0);
    EXPECT_EQ(screen.txtIDTest.Text(), QStringLiteral("TSH"));
    EXPECT_EQ(screen.txtMean.Text(), QStringLiteral("12.5"));

    Click(screen.SScmdSave);
    ASSERT_EQ(OpenMessageText(), Text(140));
    Answer(1);
    // Only the mean and SD, the first two pipe-separated fields, are compared; the rest of the
    // stored level is not checked here.
    EXPECT_EQ(StoredLevel(QStringLiteral("N1"), QStringLiteral("TSH"), 1).section(u'|', 0, 1),
              QStringLiteral("12.5|1.5"));
}

} // namespace
