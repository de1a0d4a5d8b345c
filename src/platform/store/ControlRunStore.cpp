/*
 * Turns the finished control results of one stored sample into QC run rows. For each result,
 * StoreControlRuns looks up the test's QC scheme and the level's target, then reads the level's
 * earlier run values. It judges the new value against them with JudgeControlValue and inserts the
 * run with its judgement. ControlRunStatements prepares the three statements once per call and
 * runs them again for each result.
 */
#include "platform/store/RunJudgement.h"

#include "components/InstrumentRun.h"
#include "platform/store/CatalogueTables.h"
#include "platform/store/RunJudgementInput.h"
#include "platform/store/RunJudgementTables.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoredTime.h"
#include "platform/store/WestgardRules.h"

#include <algorithm>
#include <optional>

// A control result that ended in an error has no value to judge: it makes no QC run, so the
// rules' history holds measured values only. Nor does a result of a test without automated QC,
// of a level not used for it, or of a test the control lot has no targets for.

namespace {

// What one QC level needs in order to be judged: the test's key, its QC scheme, the number of
// controls and the level's target values.
struct LevelRule
{
    qint32 testId = 0;
    qint32 scheme = QCScheme::None;
    qint32 numControls = 0;
    QCTarget target;
};

class ControlRunStatements
{
public:
    // The level query keeps only a level of this control flagged UseForQC = 1 and a test whose QC
    // rule is above 0, so a result that fails any join finds no row and is skipped.
    explicit ControlRunStatements(const Database &database)
        : m_levelRule(database,
                      QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8"
                                     " FROM %9 JOIN %10 ON %11 = %1 AND %12 = :control"
                                     " JOIN %13 ON %14 = %15 AND %16 = :level AND %17 = 1"
                                     " JOIN %18 ON %19 = %1 AND %7 > 0"
                                     " WHERE %20 = :test")
                          .arg(TestsTable::Id, QCLevelsTable::Mean, QCLevelsTable::SD,
                               QCLevelsTable::LowLimit, QCLevelsTable::HighLimit,
                               QCLevelsTable::SDMultiplier, QCRulesTable::QCRule,
                               QCRulesTable::NumControls, TestsTable::Name)
                          .arg(TestsControlsTable::Name, TestsControlsTable::TestsId,
                               TestsControlsTable::ControlsId, QCLevelsTable::Name,
                               QCLevelsTable::TstCtlId, TestsControlsTable::Id,
                               QCLevelsTable::LevelNum, QCLevelsTable::UseForQC, QCRulesTable::Name)
                          .arg(QCRulesTable::TestsId, TestsTable::TestName)),
          m_history(database,
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :control"
                                   " AND %4 = :test AND %5 = :level"
                                   " ORDER BY %6 DESC LIMIT :count")
                        .arg(QCRunsTable::Value, QCRunsTable::Name, QCRunsTable::ControlsId,
                             QCRunsTable::TestsId, QCRunsTable::LevelNum, QCRunsTable::Id)),
          m_insert(database,
                   QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11,"
                                  " %12, %13, %14, %15, %16) VALUES (:test, :time, :status,"
                                  " :rule, :scheme, :control, :level, :kitLot, :sample, :result,"
                                  " :value, :mean, :sd, :low, :high)")
                       .arg(QCRunsTable::Name, QCRunsTable::TestsId, QCRunsTable::TimeCompleted,
                            QCRunsTable::Status, QCRunsTable::Rule, QCRunsTable::QCRule,
                            QCRunsTable::ControlsId, QCRunsTable::LevelNum, QCRunsTable::KitLot)
                       .arg(QCRunsTable::SamplesId, QCRunsTable::ResultsId, QCRunsTable::Value,
                            QCRunsTable::Mean, QCRunsTable::SD, QCRunsTable::LowLimit,
                            QCRunsTable::HighLimit))
    {}

    std::optional<LevelRule> levelRule(const FinishedSample &sample, const QString &test)
    {
        m_levelRule.bind(QStringLiteral(":control"), sample.ControlsID)
            .bind(QStringLiteral(":level"), sample.ControlLevel)
            .bind(QStringLiteral(":test"), test)
            .exec();
        std::optional<LevelRule> found;
        // Only the first matching row is used. Columns come back in SELECT order: 0 is the test
        // key, 1 to 5 the target, 6 the scheme and 7 the number of controls.
        if (m_levelRule.next()) {
            found = LevelRule{m_levelRule.value<qint32>(0),
                              m_levelRule.value<qint32>(6),
                              m_levelRule.value<qint32>(7),
                              {m_levelRule.value<double>(1), m_levelRule.value<double>(2),
                               m_levelRule.value<double>(3), m_levelRule.value<double>(4),
                               m_levelRule.value<double>(5)}};
        }
        // The result is released before the same statement runs again for the next result.
        m_levelRule.finish();
        return found;
    }

    // The values of the level's earlier runs, oldest first.
    QList<double> history(const FinishedSample &sample, qint32 testId)
    {
        // Sorted by run ID descending and limited to LongestRuleWindow - 1, so the newest earlier
        // runs together with the new value fill the longest rule window; with a window of 4, that
        // is the 3 latest runs.
        m_history.bind(QStringLiteral(":control"), sample.ControlsID)
            .bind(QStringLiteral(":test"), testId)
            .bind(QStringLiteral(":level"), sample.ControlLevel)
            .bind(QStringLiteral(":count"), LongestRuleWindow - 1)
            .exec();
        QList<double> values;
        while (m_history.next())
            values.append(m_history.value<double>(0));
        m_history.finish();
        // The query returns the newest run first; reversing puts the oldest first, so runs with
        // IDs 9, 8, 7 come back as 7, 8, 9.
        std::reverse(values.begin(), values.end());
        return values;
    }

    void insert(const FinishedSample &sample, qint32 sampleKey, const FinishedResult &result,
                qint32 resultKey, const LevelRule &rule, const QCJudgement &judgement)
    {
        // The target values are stored with the run, so the run keeps what it was judged against
        // even after the level's targets change.
        m_insert.bind(QStringLiteral(":test"), rule.testId)
            .bind(QStringLiteral(":time"),
                  StoredTime(MeasuredAt(result.ResultTime, sample.TimeRead)))
            .bind(QStringLiteral(":status"), judgement.Status)
            .bind(QStringLiteral(":rule"), judgement.Rule)
            .bind(QStringLiteral(":scheme"), rule.scheme)
            .bind(QStringLiteral(":control"), sample.ControlsID)
            .bind(QStringLiteral(":level"), sample.ControlLevel)
            .bind(QStringLiteral(":kitLot"), result.KitLot)
            .bind(QStringLiteral(":sample"), sampleKey)
            .bind(QStringLiteral(":result"), resultKey)
            .bind(QStringLiteral(":value"), result.Value)
            .bind(QStringLiteral(":mean"), rule.target.Mean)
            .bind(QStringLiteral(":sd"), rule.target.SD)
            .bind(QStringLiteral(":low"), rule.target.LowLimit)
            .bind(QStringLiteral(":high"), rule.target.HighLimit)
            .exec();
    }

private:
    SqlQuery m_levelRule;
    SqlQuery m_history;
    SqlQuery m_insert;
};

} // namespace

void StoreControlRuns(const Database &database, qint32 lSampleKey, const FinishedSample &sample,
                      const QList<qint32> &resultKeys)
{
    // Keys are read by the same index as sample.Results, so resultKeys.at(index) must be the key
    // of the result at that index.
    RequireResultKeys(sample, resultKeys);
    ControlRunStatements statements(database);
    for (qsizetype index = 0; index < sample.Results.size(); ++index) {
        const FinishedResult &result = sample.Results.at(index);
        if (result.Status < RunStatus::Finished)
            continue;
        const std::optional<LevelRule> rule = statements.levelRule(sample, result.TestName);
        if (!rule)
            continue;
        // Read before this result's insert, so the history never holds the value being judged; a
        // later result of the same test and level in this sample does see it.
        const QList<double> history = statements.history(sample, rule->testId);
        const QCJudgement judgement =
            JudgeControlValue(rule->scheme, rule->numControls, rule->target, history, result.Value);
        statements.insert(sample, lSampleKey, result, resultKeys.at(index), *rule, judgement);
    }
}
