/*
 * Reads the control levels of one test and writes back each level's use-for-QC flag. The
 * constructor prepares both statements once on the shared database. Fetch hands the rows it reads
 * to the base through loadRows. updateRow is the private override through which the base's Update
 * writes one level.
 */
#include "platform/store/qcentry/QCDETestLevelsCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/RunJudgementTables.h"

QCDETestLevelsCollabClass::QCDETestLevelsCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_byTest(*m_database,
               QStringLiteral("SELECT %1, %2 FROM %3 JOIN %4 ON %5 = %6"
                              " WHERE %7 = :test ORDER BY %1")
                   .arg(QCLevelsTable::Id, QCLevelsTable::UseForQC, QCLevelsTable::Name,
                        TestsControlsTable::Name, TestsControlsTable::Id, QCLevelsTable::TstCtlId,
                        TestsControlsTable::TestsId)),
      m_update(*m_database,
               QStringLiteral("UPDATE %1 SET %2 = :useForQC WHERE %3 = :key")
                   .arg(QCLevelsTable::Name, QCLevelsTable::UseForQC, QCLevelsTable::Id))
{}

void QCDETestLevelsCollabClass::Fetch(qint32 lTestID)
{
    requireOpen();
    m_byTest.bind(QStringLiteral(":test"), lTestID).exec();
    QList<QCTestLevelRow> rows;
    while (m_byTest.next())
        rows.append({m_byTest.value<qint32>(0), m_byTest.value<bool>(1)});
    // The results are finished before the rows are handed on, so the prepared statement is free to
    // be bound again at the next Fetch.
    m_byTest.finish();
    loadRows(std::move(rows));
}

void QCDETestLevelsCollabClass::updateRow(const QCTestLevelRow &row)
{
    // Only the flag is written, keyed by the level's Id; the level's link to its test and control
    // is left as stored.
    m_update.bind(QStringLiteral(":useForQC"), row.useForQC)
        .bind(QStringLiteral(":key"), row.id)
        .exec();
}
