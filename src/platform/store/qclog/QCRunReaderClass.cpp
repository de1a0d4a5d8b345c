/*
 * Reads one stored QC run in full, with its test and control, and the recent runs of the same
 * control, test and level that end at that run. Both statements are prepared once. ReadRun reads
 * the run, finishes its statement and then calls levelRuns, which needs the test, control and
 * level it has just read.
 */
#include "platform/store/qclog/QCRunReaderClass.h"

#include "platform/store/Database.h"
#include "platform/store/StoredTime.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/QCEntryTables.h"
#include "platform/store/run/RunJudgementTables.h"
#include "rules/ResultText.h"

#include <algorithm>

QCRunReaderClass::QCRunReaderClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_run(*m_database,
            QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14,"
                           " %15, %16, %17, %18, %19, %20, %21"
                           " FROM %22 JOIN %23 ON %24 = %2 JOIN %25 ON %26 = %3 WHERE %1 = :run")
                .arg(QCRunsTable::Id, QCRunsTable::TestsId, QCRunsTable::ControlsId,
                     QCRunsTable::LevelNum, QCRunsTable::KitLot, QCRunsTable::TimeCompleted,
                     QCRunsTable::Status, QCRunsTable::Rule, QCRunsTable::QCRule)
                .arg(QCRunsTable::Value, QCRunsTable::Mean, QCRunsTable::SD, QCRunsTable::LowLimit,
                     QCRunsTable::HighLimit, TestsTable::TestName, QCRunsTable::ResultsId,
                     TestsTable::Decimals, ControlsTable::ControlName, ControlsTable::Lot)
                .arg(ControlLotColumns::Source, TestQCColumns::UnitFactor)
                .arg(QCRunsTable::Name, TestsTable::Name, TestsTable::Id, ControlsTable::Name,
                     ControlsTable::Id)),
      m_levelRuns(*m_database,
                  QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = :control"
                                 " AND %7 = :test AND %8 = :level AND %1 <= :last"
                                 " ORDER BY %1 DESC LIMIT :count")
                      .arg(QCRunsTable::Id, QCRunsTable::TimeCompleted, QCRunsTable::Value,
                           QCRunsTable::Status, QCRunsTable::Name, QCRunsTable::ControlsId,
                           QCRunsTable::TestsId, QCRunsTable::LevelNum))
{}

std::optional<QCRunDetail> QCRunReaderClass::ReadRun(qint32 lQCRunID, qint32 lLevelRuns)
{
    m_run.bind(QStringLiteral(":run"), lQCRunID).exec();
    // An unknown run id finishes the statement and returns nullopt.
    if (!m_run.next()) {
        m_run.finish();
        return std::nullopt;
    }
    QCRunDetail run;
    run.QCRunID = m_run.value<qint32>(0);
    const qint32 lTestsID = m_run.value<qint32>(1);
    const qint32 lControlsID = m_run.value<qint32>(2);
    run.LevelNum = m_run.value<qint32>(3);
    run.KitLot = m_run.value<qint32>(4);
    run.TimeCompleted = ReadStoredTime(m_run.value<QString>(5));
    run.Status = m_run.value<qint32>(6);
    run.Rule = m_run.value<QString>(7);
    run.Scheme = m_run.value<qint32>(8);
    run.Value = m_run.value<double>(9);
    run.Mean = m_run.value<double>(10);
    run.SD = m_run.value<double>(11);
    run.LowLimit = m_run.value<double>(12);
    run.HighLimit = m_run.value<double>(13);
    // The flags are derived from the value and limits read just above.
    run.Flags = RangeFlag(run.Value, run.LowLimit, run.HighLimit);
    run.TestName = m_run.value<QString>(14);
    run.ResultID = m_run.value<qint32>(15);
    run.Decimals = m_run.value<qint32>(16);
    run.ControlName = m_run.value<QString>(17);
    run.ControlLot = m_run.value<QString>(18);
    run.ControlSource = m_run.value<QString>(19);
    run.UnitFactor = m_run.value<double>(20);
    // Finished before levelRuns runs the other prepared statement.
    m_run.finish();
    run.LevelRuns =
        levelRuns(lControlsID, lTestsID, run.LevelNum, run.QCRunID, std::max(lLevelRuns, 1));
    return run;
}

QList<QCRunDetail::LevelRun> QCRunReaderClass::levelRuns(qint32 lControlsID, qint32 lTestsID,
                                                         qint32 lLevelNum, qint32 lLastRunID,
                                                         qint32 lCount)
{
    m_levelRuns.bind(QStringLiteral(":control"), lControlsID)
        .bind(QStringLiteral(":test"), lTestsID)
        .bind(QStringLiteral(":level"), lLevelNum)
        .bind(QStringLiteral(":last"), lLastRunID)
        .bind(QStringLiteral(":count"), lCount)
        .exec();
    QList<QCRunDetail::LevelRun> runs;
    while (m_levelRuns.next())
        runs.append({m_levelRuns.value<qint32>(0), ReadStoredTime(m_levelRuns.value<QString>(1)),
                     m_levelRuns.value<double>(2), m_levelRuns.value<qint32>(3)});
    m_levelRuns.finish();
    // The query picks the newest runs, and the reverse returns them oldest first, ending at the
    // given run. For level runs 3, 5 and 8, with last 8 and count 2, the query gives 8 and 5, and
    // the result is 5 then 8.
    std::reverse(runs.begin(), runs.end());
    return runs;
}
