#include "platform/store/run/RunJudgement.h"

#include "components/InstrumentRun.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoredTime.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/RunJudgementInput.h"
#include "platform/store/run/RunJudgementTables.h"
#include "rules/WestgardRules.h"

#include <map>
#include <optional>
#include <utility>

// A control result that ended in an error has no value to judge: it makes no QC result, so the
// rules' history holds measured values only. Nor does a result of a test without automated QC,
// of a level not used for it, or of a test the control lot has no targets for.
//
// A run of a test is every control result the instrument reports with one run number, one
// after the other: a result joins the test's newest run when that run has its number, and
// starts a new run otherwise (an instrument that numbers its runs afresh after a restart starts
// new runs). A control reported without a run number is a run of its own. Each result judges
// its whole run again, and every result of the run takes the run's verdict. A rejected run
// leaves the history: the runs after it are judged against accepted and warned runs only.

namespace {

struct LevelRule
{
    qint32 testId = 0;
    qint32 scheme = QCScheme::None;
    qint32 numControls = 0;
    QCTarget target;
};

// The columns a QC result is read back with as a QCPoint.
QString PointColumns()
{
    return QStringList{QCRunsTable::ControlsId, QCRunsTable::LevelNum,    QCRunsTable::Value,
                       QCRunsTable::Mean,       QCRunsTable::SD,          QCRunsTable::LowLimit,
                       QCRunsTable::HighLimit,  QCRunsTable::SDMultiplier}
        .join(QLatin1String(", "));
}

QCPoint ReadPoint(const SqlQuery &row)
{
    return {row.value<qint32>(0),
            row.value<qint32>(1),
            row.value<double>(2),
            {row.value<double>(3), row.value<double>(4), row.value<double>(5), row.value<double>(6),
             row.value<double>(7)}};
}

// The newest results of the accepted and warned runs before a run, newest first, with the
// keys that put them in order; with :control and :level those of one level only.
QString EarlierStatement(bool oneLevel)
{
    using namespace QCRunsTable;
    return QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = :test AND %3 < :run AND %6 <> %7"
                          " AND %8 > 0%9 ORDER BY %3 DESC, %2 DESC LIMIT :count")
        .arg(PointColumns(), Id, RunID, Name, TestsId, Status,
             QString::number(QCRunStatus::Rejected), SD,
             oneLevel
                 ? QStringLiteral(" AND %1 = :control AND %2 = :level").arg(ControlsId, LevelNum)
                 : QString());
}

class ControlRunStatements
{
public:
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
          m_newestRun(database, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :test"
                                               " ORDER BY %5 DESC LIMIT 1")
                                    .arg(QCRunsTable::RunID, QCRunsTable::RunNumber,
                                         QCRunsTable::Name, QCRunsTable::TestsId, QCRunsTable::Id)),
          m_insert(database,
                   QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11,"
                                  " %12, %13, %14, %15, %16, %17, %18, %19) VALUES (:test,"
                                  " :time, :status, '', :scheme, :control, :level, :kitLot,"
                                  " :sample, :result, :value, :mean, :sd, :low, :high,"
                                  " :multiplier, :runNumber, :run) RETURNING %20")
                       .arg(QCRunsTable::Name, QCRunsTable::TestsId, QCRunsTable::TimeCompleted,
                            QCRunsTable::Status, QCRunsTable::Rule, QCRunsTable::QCRule,
                            QCRunsTable::ControlsId, QCRunsTable::LevelNum, QCRunsTable::KitLot)
                       .arg(QCRunsTable::SamplesId, QCRunsTable::ResultsId, QCRunsTable::Value,
                            QCRunsTable::Mean, QCRunsTable::SD, QCRunsTable::LowLimit,
                            QCRunsTable::HighLimit, QCRunsTable::SDMultiplier,
                            QCRunsTable::RunNumber)
                       .arg(QCRunsTable::RunID, QCRunsTable::Id)),
          m_startRun(database, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %3 = :id")
                                   .arg(QCRunsTable::Name, QCRunsTable::RunID, QCRunsTable::Id)),
          m_runPoints(database, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :test AND %4 = :run"
                                               " ORDER BY %5")
                                    .arg(PointColumns(), QCRunsTable::Name, QCRunsTable::TestsId,
                                         QCRunsTable::RunID, QCRunsTable::Id)),
          m_earlier(database, EarlierStatement(false)),
          m_earlierOfLevel(database, EarlierStatement(true)),
          m_verdict(database, QStringLiteral("UPDATE %1 SET %2 = :status, %3 = :rule"
                                             " WHERE %4 = :test AND %5 = :run")
                                  .arg(QCRunsTable::Name, QCRunsTable::Status, QCRunsTable::Rule,
                                       QCRunsTable::TestsId, QCRunsTable::RunID))
    {}

    std::optional<LevelRule> levelRule(const FinishedSample &sample, const QString &test)
    {
        m_levelRule.bind(QStringLiteral(":control"), sample.ControlsID)
            .bind(QStringLiteral(":level"), sample.ControlLevel)
            .bind(QStringLiteral(":test"), test)
            .exec();
        std::optional<LevelRule> found;
        if (m_levelRule.next()) {
            found = LevelRule{m_levelRule.value<qint32>(0),
                              m_levelRule.value<qint32>(6),
                              m_levelRule.value<qint32>(7),
                              {m_levelRule.value<double>(1), m_levelRule.value<double>(2),
                               m_levelRule.value<double>(3), m_levelRule.value<double>(4),
                               m_levelRule.value<double>(5)}};
        }
        m_levelRule.finish();
        return found;
    }

    // Stores the result in the run it belongs to; returns that run's id.
    qint32 insert(const FinishedSample &sample, qint32 sampleKey, const FinishedResult &result,
                  qint32 resultKey, const LevelRule &rule)
    {
        const qint32 joined = sample.RunNumber > 0 ? runToJoin(rule.testId, sample.RunNumber) : 0;
        m_insert.bind(QStringLiteral(":test"), rule.testId)
            .bind(QStringLiteral(":time"),
                  StoredTime(MeasuredAt(result.ResultTime, sample.TimeRead)))
            .bind(QStringLiteral(":status"), QCRunStatus::Accepted)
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
            .bind(QStringLiteral(":multiplier"), rule.target.SDMultiplier)
            .bind(QStringLiteral(":runNumber"), sample.RunNumber)
            .bind(QStringLiteral(":run"), joined);
        const qint32 id = InsertReturningKey(m_insert);
        if (joined > 0)
            return joined;
        m_startRun.bind(QStringLiteral(":id"), id).exec();
        return id;
    }

    QList<QCPoint> runPoints(qint32 testId, qint32 runId)
    {
        m_runPoints.bind(QStringLiteral(":test"), testId)
            .bind(QStringLiteral(":run"), runId)
            .exec();
        QList<QCPoint> points;
        while (m_runPoints.next())
            points.append(ReadPoint(m_runPoints));
        m_runPoints.finish();
        return points;
    }

    // What the rules need of the runs before: the newest results of all levels together and of
    // each level of the run, oldest first.
    QList<QCPoint> earlier(qint32 testId, qint32 runId, const QList<QCPoint> &run)
    {
        std::map<std::pair<qint32, qint32>, QCPoint> ordered; // by run, then result
        const auto read = [&](SqlQuery &query) {
            query.bind(QStringLiteral(":test"), testId)
                .bind(QStringLiteral(":run"), runId)
                .bind(QStringLiteral(":count"), EarlierResultsNeeded)
                .exec();
            while (query.next())
                ordered.emplace(std::pair(query.value<qint32>(9), query.value<qint32>(8)),
                                ReadPoint(query));
            query.finish();
        };
        read(m_earlier);
        for (const QCPoint &point : run) {
            m_earlierOfLevel.bind(QStringLiteral(":control"), point.ControlsID)
                .bind(QStringLiteral(":level"), point.LevelNum);
            read(m_earlierOfLevel);
        }
        QList<QCPoint> points;
        for (const auto &entry : ordered)
            points.append(entry.second);
        return points;
    }

    void setVerdict(qint32 testId, qint32 runId, const QCJudgement &judgement)
    {
        m_verdict.bind(QStringLiteral(":status"), judgement.Status)
            .bind(QStringLiteral(":rule"), judgement.Rule)
            .bind(QStringLiteral(":test"), testId)
            .bind(QStringLiteral(":run"), runId)
            .exec();
    }

private:
    // The test's newest run when it has this run number, else 0.
    qint32 runToJoin(qint32 testId, qint32 runNumber)
    {
        m_newestRun.bind(QStringLiteral(":test"), testId).exec();
        qint32 runId = 0;
        if (m_newestRun.next() && m_newestRun.value<qint32>(1) == runNumber)
            runId = m_newestRun.value<qint32>(0);
        m_newestRun.finish();
        return runId;
    }

    SqlQuery m_levelRule;
    SqlQuery m_newestRun;
    SqlQuery m_insert;
    SqlQuery m_startRun;
    SqlQuery m_runPoints;
    SqlQuery m_earlier;
    SqlQuery m_earlierOfLevel;
    SqlQuery m_verdict;
};

} // namespace

void StoreControlRuns(const Database &database, qint32 lSampleKey, const FinishedSample &sample,
                      const QList<qint32> &resultKeys)
{
    RequireResultKeys(sample, resultKeys);
    ControlRunStatements statements(database);
    for (qsizetype index = 0; index < sample.Results.size(); ++index) {
        const FinishedResult &result = sample.Results.at(index);
        if (result.Status < RunStatus::Finished)
            continue;
        const std::optional<LevelRule> rule = statements.levelRule(sample, result.TestName);
        if (!rule)
            continue;
        const qint32 runId =
            statements.insert(sample, lSampleKey, result, resultKeys.at(index), *rule);
        const QList<QCPoint> run = statements.runPoints(rule->testId, runId);
        const QList<QCPoint> earlier = statements.earlier(rule->testId, runId, run);
        statements.setVerdict(rule->testId, runId,
                              JudgeRun(rule->scheme, rule->numControls, earlier, run));
    }
}
