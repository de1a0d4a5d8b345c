/*
 * Reads, inserts, updates and deletes the links between control lots and tests. Six prepared
 * statements are built once. The three selects share one column list and differ only in their
 * condition, so loadFrom serves all of them. The insert, update and delete statements are private
 * overrides, which the record base calls when it writes its rows.
 */
#include "platform/store/qcentry/QCDETestsControlsCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"

namespace {

// The column order fixes what loadFrom reads: 0 link Id, 1 control lot, 2 test.
QString SelectStatement(const QString &sWhere)
{
    using namespace TestsControlsTable;
    return QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 ORDER BY %1")
        .arg(Id, ControlsId, TestsId, Name, sWhere);
}

// The key and lot conditions are shared by the selects, the update and the delete, so every
// statement names its parameters in the same way.
QString KeyIs()
{
    return QStringLiteral("%1 = :key").arg(TestsControlsTable::Id);
}

QString LotIs()
{
    return QStringLiteral("%1 = :controls").arg(TestsControlsTable::ControlsId);
}

} // namespace

QCDETestsControlsCollabClass::QCDETestsControlsCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_byLot(*m_database, SelectStatement(LotIs())),
      m_byKey(*m_database, SelectStatement(KeyIs())),
      m_byLotAndKey(*m_database,
                    SelectStatement(QStringLiteral("%1 AND %2").arg(LotIs(), KeyIs()))),
      m_insert(*m_database, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:controls, :tests)"
                                           " RETURNING %4")
                                .arg(TestsControlsTable::Name, TestsControlsTable::ControlsId,
                                     TestsControlsTable::TestsId, TestsControlsTable::Id)),
      m_update(*m_database, QStringLiteral("UPDATE %1 SET %2 = :controls, %3 = :tests WHERE %4")
                                .arg(TestsControlsTable::Name, TestsControlsTable::ControlsId,
                                     TestsControlsTable::TestsId, KeyIs())),
      m_delete(*m_database,
               QStringLiteral("DELETE FROM %1 WHERE %2").arg(TestsControlsTable::Name, KeyIs()))
{}

bool QCDETestsControlsCollabClass::Fetch(qint32 lControlsID)
{
    requireOpen();
    m_byLot.bind(QStringLiteral(":controls"), lControlsID).exec();
    loadFrom(m_byLot);
    // Returns true even for a lot with no links; the rows are then empty.
    return true;
}

void QCDETestsControlsCollabClass::FetchLink(qint32 lTestsControlsID)
{
    requireOpen();
    m_byKey.bind(QStringLiteral(":key"), lTestsControlsID).exec();
    loadFrom(m_byKey);
}

void QCDETestsControlsCollabClass::FetchLinkOfLot(qint32 lControlsID, qint32 lTestsControlsID)
{
    requireOpen();
    m_byLotAndKey.bind(QStringLiteral(":controls"), lControlsID)
        .bind(QStringLiteral(":key"), lTestsControlsID)
        .exec();
    loadFrom(m_byLotAndKey);
}

void QCDETestsControlsCollabClass::loadFrom(SqlQuery &query)
{
    QList<QCLinkRow> rows;
    while (query.next())
        rows.append({query.value<qint32>(0), query.value<qint32>(1), query.value<qint32>(2)});
    // Finished before loadRows, so the statement can be rebound by the next fetch.
    query.finish();
    loadRows(std::move(rows));
}

qint32 QCDETestsControlsCollabClass::insertRow(const QCLinkRow &row)
{
    m_insert.bind(QStringLiteral(":controls"), row.controlsId)
        .bind(QStringLiteral(":tests"), row.testsId);
    // The statement is bound but not run here; InsertReturningKey runs it and takes the key from
    // the RETURNING column.
    return InsertReturningKey(m_insert);
}

void QCDETestsControlsCollabClass::updateRow(const QCLinkRow &row)
{
    // Both the lot and the test are rewritten in full, so the row passed in must carry both values
    // and not only the changed one.
    m_update.bind(QStringLiteral(":controls"), row.controlsId)
        .bind(QStringLiteral(":tests"), row.testsId)
        .bind(QStringLiteral(":key"), row.id)
        .exec();
}

void QCDETestsControlsCollabClass::deleteRow(qint32 key)
{
    m_delete.bind(QStringLiteral(":key"), key).exec();
}
