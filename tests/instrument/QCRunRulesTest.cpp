#include "SystemFixture.h"
#include "components/ComponentRegistry.h"
#include "components/ReviewData.h"
#include "platform/instrument/RunMessage.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "rules/WestgardRules.h"
#include "support/RunSamples.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using namespace RunSamples;

// Control results of TSH, grouped in runs by RUN.

struct Shot
{
    qint32 level;
    double z;
};

struct ControlRun
{
    qint32 number; // RUN; 0 leaves it out
    std::vector<Shot> shots;
    qint32 status; // the verdict every result of the run carries
    const char *rule;
};

struct RuleCase
{
    const char *name;
    qint32 scheme;
    qint32 numControls;
    std::vector<ControlRun> runs;
};

void PrintTo(const RuleCase &value, std::ostream *stream)
{
    *stream << value.name;
}

constexpr qint32 Accepted = QCRunStatus::Accepted;
constexpr qint32 Rejected = QCRunStatus::Rejected;
constexpr qint32 Warning = QCRunStatus::Warning;
constexpr qint32 Single = QCScheme::SingleRule;
constexpr qint32 Multi = QCScheme::MultiRule;
constexpr qint32 Nx = QCScheme::MultiRuleNx;

// count runs numbered from first, each of the given shots, all accepted but the last, which
// gets the verdict given.
std::vector<ControlRun> Runs(int count, const std::vector<Shot> &shots, qint32 status,
                             const char *rule, qint32 first = 1)
{
    std::vector<ControlRun> runs;
    for (int index = 0; index < count; ++index) {
        const bool last = index == count - 1;
        runs.push_back({first + index, shots, last ? status : Accepted, last ? rule : ""});
    }
    return runs;
}

const RuleCase RuleCases[] = {
    // Within one run, across its levels.
    {"OppositeLevelsBeyond2SDRejectR4s", Multi, 2, {{1, {{1, 2.5}, {2, -2.5}}, Rejected, "R-4s"}}},
    {"BothLevelsBeyond2SDReject22s", Multi, 2, {{1, {{1, 2.5}, {2, 2.5}}, Rejected, "2-2s"}}},
    {"BothLevelsBelow2SDReject22s", Multi, 2, {{1, {{1, -2.1}, {2, -2.1}}, Rejected, "2-2s"}}},
    {"OppositeLevelsAt2SDAreAccepted", Multi, 2, {{1, {{1, 2}, {2, -2}}, Accepted, ""}}},
    {"OneLevelBeyond2SDWarns", Multi, 2, {{1, {{1, 2.1}, {2, 0}}, Warning, "1-2s"}}},
    {"At3SDOnlyWarns", Multi, 2, {{1, {{1, 3}, {2, 0}}, Warning, "1-2s"}}},
    {"ALaterLevelBeyond3SDRejectsTheWholeRun",
     Multi,
     2,
     {{1, {{1, 0}, {2, -3.1}}, Rejected, "1-3s"}}},
    {"OneThreeSComesBeforeR4s", Multi, 2, {{1, {{1, 2.5}, {2, -3.5}}, Rejected, "1-3s"}}},
    // Across runs.
    {"R4sIsNoRuleAcrossRuns",
     Multi,
     2,
     {{1, {{1, 2.5}, {2, 0}}, Warning, "1-2s"}, {2, {{1, -2.5}, {2, 0}}, Warning, "1-2s"}}},
    {"ALevelBeyond2SDInTwoRunsRejects22s",
     Multi,
     2,
     {{1, {{1, 2.5}, {2, 0}}, Warning, "1-2s"}, {2, {{1, 2.5}, {2, 0}}, Rejected, "2-2s"}}},
    {"TwoLevelsOfTwoRunsAreNo22s",
     Multi,
     2,
     {{1, {{1, 0}, {2, 2.5}}, Warning, "1-2s"}, {2, {{1, 2.5}, {2, 0}}, Warning, "1-2s"}}},
    {"22sNeedsConsecutiveRunsOfTheLevel",
     Multi,
     2,
     {{1, {{1, 2.5}, {2, 0}}, Warning, "1-2s"},
      {2, {{1, 0}, {2, 0}}, Accepted, ""},
      {3, {{1, 2.5}, {2, 0}}, Warning, "1-2s"}}},
    {"FourBeyond1SDAcrossLevelsAndTwoRuns", Multi, 2,
     Runs(2, {{1, 1.5}, {2, 1.5}}, Rejected, "4-1s")},
    {"FourBeyond1SDOfOneLevelInFourRuns", Multi, 2,
     Runs(4, {{1, -1.5}, {2, 0.5}}, Rejected, "4-1s")},
    {"FourAt1SDAreAccepted", Multi, 2, Runs(4, {{1, 1}, {2, 0.5}}, Accepted, "")},
    {"TenAboveTheMeanAcrossLevelsInFiveRuns", Multi, 2,
     Runs(5, {{1, 0.5}, {2, 0.5}}, Rejected, "10-x")},
    {"TenAboveTheMeanOfOneLevelInTenRuns", Multi, 2,
     Runs(10, {{1, 0.5}, {2, -0.5}}, Rejected, "10-x")},
    {"NineOfOneLevelAreNotTen", Multi, 2, Runs(9, {{1, 0.5}, {2, -0.5}}, Accepted, "")},
    // A rejected run leaves the history the runs after it are judged against.
    {"ARejectedRunIsNoPartnerFor22s",
     Multi,
     2,
     {{1, {{1, 2.5}, {2, -2.5}}, Rejected, "R-4s"}, {2, {{1, 2.5}, {2, 0}}, Warning, "1-2s"}}},
    {"ARejectedRunIsLeftOutOfARow",
     Multi,
     2,
     {{1, {{1, 1.5}, {2, 0.5}}, Accepted, ""},
      {2, {{1, 1.5}, {2, -3.5}}, Rejected, "1-3s"},
      {3, {{1, 1.5}, {2, 0.5}}, Accepted, ""},
      {4, {{1, 1.5}, {2, 0.5}}, Accepted, ""},
      {5, {{1, 1.5}, {2, 0.5}}, Rejected, "4-1s"}}},
    // The run sizes: the mean rule of N(x) spans whole runs.
    {"ThreeControlsNxIsNineInThreeRuns", Nx, 3,
     Runs(3, {{1, 0.5}, {2, 0.5}, {3, 0.5}}, Rejected, "9-x")},
    {"ThreeControlsMultiRuleIsTen", Multi, 3,
     Runs(4, {{1, 0.5}, {2, 0.5}, {3, 0.5}}, Rejected, "10-x")},
    {"ThreeControlsR4sBetweenTheOuterLevels",
     Nx,
     3,
     {{1, {{1, 2.1}, {2, 0}, {3, -2.1}}, Rejected, "R-4s"}}},
    {"FourControlsNxIsEightInTwoRuns", Nx, 4,
     Runs(2, {{1, 0.5}, {2, 0.5}, {1, 0.5}, {2, 0.5}}, Rejected, "8-x")},
    {"FourControlsALevelTwiceBeyond2SD",
     Nx,
     4,
     {{1, {{1, 2.5}, {2, 0}, {1, 2.5}, {2, 0}}, Rejected, "2-2s"}}},
    {"SixControlsNxIsTwelveInTwoRuns", Nx, 6,
     Runs(2, {{1, -0.5}, {2, -0.5}, {3, -0.5}, {1, -0.5}, {2, -0.5}, {3, -0.5}}, Rejected, "12-x")},
    {"SixControlsR4sFirstAndLast",
     Nx,
     6,
     {{1, {{1, 2.5}, {2, 0}, {3, 0}, {1, 0}, {2, 0}, {3, -2.5}}, Rejected, "R-4s"}}},
    // The single rule: a result outside its limits rejects the run.
    {"SingleRuleOutsideTheLimitsRejectsTheRun",
     Single,
     2,
     {{1, {{1, 3.5}, {2, 0}}, Rejected, "1-3s"}, {2, {{1, 2.5}, {2, 2.5}}, Accepted, ""}}},
    // Runs as the instrument numbers them.
    {"WithoutRunEachControlIsARunOfItsOwn",
     Multi,
     2,
     {{0, {{1, 2.5}}, Warning, "1-2s"}, {0, {{2, -2.5}}, Warning, "1-2s"}}},
    {"ANumberAgainAfterAnotherRunStartsANewRun",
     Multi,
     2,
     {{7, {{1, 2.5}, {2, 0}}, Warning, "1-2s"},
      {8, {{1, 0}, {2, 0}}, Accepted, ""},
      {7, {{1, 0}, {2, -2.5}}, Warning, "1-2s"}}},
};

// Control results reach the real store as the instrument reports them: one FINISHED line a
// control level of the thyroid control.
class ControlLineFixture : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        OpenResult opened = Database::open(dataDir() + QStringLiteral("/tessaryn.db"));
        ASSERT_TRUE(opened.isOpen()) << opened.message.toStdString();
        m_database = std::move(opened.database);
        SetCurrentDatabase(m_database);
        RegisterStoreComponents();
        HandOverResultChannel();
        m_thyroid = ControlsId(*m_database, QStringLiteral("THYROID"));
    }

    void TearDown() override
    {
        SystemFixture::TearDown();
        SetCurrentDatabase(nullptr);
        m_database.reset();
    }

    void exec(const QString &statement) const
    {
        SqlQuery query(*m_database, statement);
        query.bind(QStringLiteral(":test"), TestId(*m_database, QStringLiteral("TSH")));
        query.exec();
    }

    // One control level's result of the test as the instrument reports it.
    void Report(qint32 runNumber, const QString &test, qint32 level, double value)
    {
        const qint32 entry = AddControl(1, m_thyroid, quint8(level));
        FinishedSample sample = Sample(2, entry, {Result(*m_database, test, value)});
        sample.SampleID = ++m_sampleID;
        sample.ControlsID = m_thyroid;
        sample.ControlLevel = level;
        sample.RunNumber = runNumber;
        Feed({RunMessage::WriteFinished(sample)});
    }

    struct StoredResult
    {
        qint32 status;
        QString rule;
        qint32 runId;
        qint32 resultId;
    };

    QList<StoredResult> Stored() const
    {
        SqlQuery query(*m_database,
                       QStringLiteral("SELECT QCRun_Status, QCRun_Rule, QCRun_RunID,"
                                      " QCRun_ResultsID FROM QCRuns ORDER BY QCRun_ID"));
        query.exec();
        QList<StoredResult> stored;
        while (query.next())
            stored.append({query.value<qint32>(0), query.value<QString>(1), query.value<qint32>(2),
                           query.value<qint32>(3)});
        return stored;
    }

    std::shared_ptr<Database> m_database;
    qint32 m_thyroid = 0;
    qint32 m_sampleID = 5000;
};

// Every level of the thyroid control is set to mean 100 and SD 10 for TSH, limits at 3 SD, so a
// z-score z is the value 100 + 10 z, exactly.
class QCRunRulesTest : public ControlLineFixture, public testing::WithParamInterface<RuleCase>
{
protected:
    // The test's scheme, and every level of every control lot of the test at mean 100, SD 10.
    void JudgeTSHBy(qint32 scheme, qint32 numControls) const
    {
        exec(QStringLiteral("UPDATE QCRules SET QCRules_QCRule = %1, QCRules_NumControls = %2"
                            " WHERE QCRules_TestsID = :test")
                 .arg(scheme)
                 .arg(numControls));
        exec(QStringLiteral("UPDATE QCLevels SET QCLevels_Mean = 100, QCLevels_SD = 10,"
                            " QCLevels_LowLimit = 70, QCLevels_HighLimit = 130,"
                            " QCLevels_SDMultiplier = 3, QCLevels_UseForQC = 1"
                            " WHERE QCLevels_TstCtlID IN (SELECT TstCtl_ID FROM TestsControls"
                            " WHERE TstCtl_TestsID = :test)"));
    }
};

TEST_P(QCRunRulesTest, EveryResultOfARunCarriesTheRunsVerdict)
{
    const RuleCase &rule = GetParam();
    JudgeTSHBy(rule.scheme, rule.numControls);
    for (const ControlRun &run : rule.runs) {
        for (const Shot &shot : run.shots)
            Report(run.number, QStringLiteral("TSH"), shot.level, 100 + 10 * shot.z);
    }
    ASSERT_TRUE(ReportedNumbers().isEmpty()) << ReportedAdditions().join('\n').toStdString();

    const QList<StoredResult> stored = Stored();
    qsizetype next = 0;
    for (size_t index = 0; index < rule.runs.size(); ++index) {
        const ControlRun &run = rule.runs[index];
        const qint32 runId = stored.value(next).runId;
        for (size_t shot = 0; shot < run.shots.size(); ++shot, ++next) {
            ASSERT_LT(next, stored.size());
            EXPECT_EQ(stored[next].status, run.status) << "run " << index << ", shot " << shot;
            EXPECT_EQ(stored[next].rule, QString::fromLatin1(run.rule))
                << "run " << index << ", shot " << shot;
            EXPECT_EQ(stored[next].runId, runId) << "run " << index << ", shot " << shot;
        }
        if (index > 0) {
            EXPECT_NE(runId, stored[next - qsizetype(run.shots.size()) - 1].runId)
                << "run " << index << " is a run of its own";
        }
    }
    EXPECT_EQ(next, stored.size());
}

INSTANTIATE_TEST_SUITE_P(Rules, QCRunRulesTest, testing::ValuesIn(RuleCases),
                         [](const testing::TestParamInfo<RuleCase> &info) {
                             return std::string(info.param.name);
                         });

// A control exactly k SD from its mean lies on the threshold, not beyond it: judged in decimal
// on the numbers as written, the verdict does not depend on the targets' decimals, and a control
// on its limit is neither flagged nor rejected by the rule its limits stand for. The shipped
// targets (limits at 3 SD) are used as a new database holds them; each result is a run of its
// own, in the order given.
struct LimitShot
{
    const char *test;
    qint32 level;
    double value;
    qint32 status;
    const char *rule;
    const char *flags;
};

struct LimitCase
{
    const char *name;
    std::vector<LimitShot> shots;
    // TSH's levels at mean 100, SD 10 and limits 70 and 130 instead of the shipped targets.
    bool hundred = false;
};

void PrintTo(const LimitCase &value, std::ostream *stream)
{
    *stream << value.name;
}

// The shipped targets: TSH level 1 mean 0.45, SD 0.03 (multi-rule); FT4 level 2 mean 1.45,
// SD 0.08 (multi-rule N(x)); FT3 level 2 mean 4.6, SD 0.28, limits 3.76 and 5.44 (single rule).
const LimitCase LimitCases[] = {
    {"TSHAtPlus1SD", {{"TSH", 1, 0.48, Accepted, "", ""}}},
    {"TSHAtMinus1SD", {{"TSH", 1, 0.42, Accepted, "", ""}}},
    {"TSHAtPlus2SD", {{"TSH", 1, 0.51, Accepted, "", ""}}},
    {"TSHAtMinus2SD", {{"TSH", 1, 0.39, Accepted, "", ""}}},
    {"TSHAtPlus3SDOnItsHighLimit", {{"TSH", 1, 0.54, Warning, "1-2s", ""}}},
    {"TSHAtMinus3SDOnItsLowLimit", {{"TSH", 1, 0.36, Warning, "1-2s", ""}}},
    {"TSHJustBeyond2SD", {{"TSH", 1, 0.52, Warning, "1-2s", ""}}},
    {"TSHJustBeyond3SD", {{"TSH", 1, 0.55, Rejected, "1-3s", "H"}}},
    {"FT4AtPlus1SD", {{"FT4", 2, 1.53, Accepted, "", ""}}},
    {"FT4AtMinus1SD", {{"FT4", 2, 1.37, Accepted, "", ""}}},
    {"FT4AtPlus2SD", {{"FT4", 2, 1.61, Accepted, "", ""}}},
    {"FT4AtMinus2SD", {{"FT4", 2, 1.29, Accepted, "", ""}}},
    {"FT4AtPlus3SD", {{"FT4", 2, 1.69, Warning, "1-2s", ""}}},
    {"FT4AtMinus3SD", {{"FT4", 2, 1.21, Warning, "1-2s", ""}}},
    {"FT4At2SDIsNoPartnerFor22s",
     {{"FT4", 2, 1.61, Accepted, "", ""}, {"FT4", 2, 1.69, Warning, "1-2s", ""}}},
    {"FT3AtPlus1SD", {{"FT3", 2, 4.88, Accepted, "", ""}}},
    {"FT3AtMinus1SD", {{"FT3", 2, 4.32, Accepted, "", ""}}},
    {"FT3AtPlus2SD", {{"FT3", 2, 5.16, Accepted, "", ""}}},
    {"FT3AtMinus2SD", {{"FT3", 2, 4.04, Accepted, "", ""}}},
    {"FT3OnItsHighLimit", {{"FT3", 2, 5.44, Accepted, "", ""}}},
    {"FT3OnItsLowLimit", {{"FT3", 2, 3.76, Accepted, "", ""}}},
    {"FT3BeyondItsHighLimit", {{"FT3", 2, 5.45, Rejected, "1-3s", "H"}}},
    {"FT3BeyondItsLowLimit", {{"FT3", 2, 3.75, Rejected, "1-3s", "L"}}},
    {"HundredAtPlus1SD", {{"TSH", 1, 110, Accepted, "", ""}}, true},
    {"HundredAtMinus1SD", {{"TSH", 1, 90, Accepted, "", ""}}, true},
    {"HundredAtPlus2SD", {{"TSH", 1, 120, Accepted, "", ""}}, true},
    {"HundredAtMinus2SD", {{"TSH", 1, 80, Accepted, "", ""}}, true},
    {"HundredAtPlus3SD", {{"TSH", 1, 130, Warning, "1-2s", ""}}, true},
    {"HundredAtMinus3SD", {{"TSH", 1, 70, Warning, "1-2s", ""}}, true},
};

class QCLimitsTest : public ControlLineFixture, public testing::WithParamInterface<LimitCase>
{};

TEST_P(QCLimitsTest, AControlOnAnSDThresholdIsNotBeyondIt)
{
    const LimitCase &limits = GetParam();
    if (limits.hundred)
        exec(QStringLiteral("UPDATE QCLevels SET QCLevels_Mean = 100, QCLevels_SD = 10,"
                            " QCLevels_LowLimit = 70, QCLevels_HighLimit = 130"
                            " WHERE QCLevels_TstCtlID IN (SELECT TstCtl_ID FROM TestsControls"
                            " WHERE TstCtl_TestsID = :test)"));
    qint32 run = 0;
    for (const LimitShot &shot : limits.shots)
        Report(++run, QString::fromLatin1(shot.test), shot.level, shot.value);
    ASSERT_TRUE(ReportedNumbers().isEmpty()) << ReportedAdditions().join('\n').toStdString();

    const QList<StoredResult> stored = Stored();
    ASSERT_EQ(stored.size(), qsizetype(limits.shots.size()));
    const auto texts = New<ResultTextCollab>();
    for (qsizetype index = 0; index < stored.size(); ++index) {
        const LimitShot &shot = limits.shots[size_t(index)];
        EXPECT_EQ(stored[index].status, shot.status) << shot.value;
        EXPECT_EQ(stored[index].rule, QString::fromLatin1(shot.rule)) << shot.value;
        texts->GetResultText(stored[index].resultId, 1);
        EXPECT_EQ(texts->Flags(), QString::fromLatin1(shot.flags)) << shot.value;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, QCLimitsTest, testing::ValuesIn(LimitCases),
                         [](const testing::TestParamInfo<LimitCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
