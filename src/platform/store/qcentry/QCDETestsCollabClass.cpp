/*
 * Reads tests with their QC columns, either one test by key or all of them, into the lookup base.
 * Both prepared queries come from SelectStatement with the same column list, so loadFrom reads
 * either one by column position.
 */
#include "platform/store/qcentry/QCDETestsCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/catalogue/QCEntryTables.h"

namespace {

// The column order here fixes the positions loadFrom reads: 0 Id, 1 name, 2 unit, 3 unit factor, 4
// QC allowed, 5 decimals.
QString SelectStatement(const QString &sWhere)
{
    using namespace TestsTable;
    return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 ORDER BY %1")
        .arg(Id, TestName, CurrentUnit, TestQCColumns::UnitFactor, TestQCColumns::QCAllowed,
             Decimals, Name, sWhere);
}

} // namespace

QCDETestsCollabClass::QCDETestsCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_byKey(*m_database, SelectStatement(QStringLiteral("%1 = :test").arg(TestsTable::Id))),
      m_all(*m_database, SelectStatement(QStringLiteral("1")))
{}

bool QCDETestsCollabClass::Fetch(qint32 lTestsID)
{
    requireOpen();
    m_byKey.bind(QStringLiteral(":test"), lTestsID).exec();
    loadFrom(m_byKey);
    // Returns true even when no test has that key; the base is then loaded with no rows.
    return true;
}

void QCDETestsCollabClass::FetchAll()
{
    requireOpen();
    m_all.exec();
    loadFrom(m_all);
}

void QCDETestsCollabClass::loadFrom(SqlQuery &query)
{
    QList<QCTestRow> rows;
    while (query.next()) {
        rows.append({query.value<qint32>(0), query.value<QString>(1), query.value<QString>(2),
                     query.value<double>(3), query.value<bool>(4), query.value<qint32>(5)});
    }
    // Finished before load, so the same prepared query can be bound and run again.
    query.finish();
    load(std::move(rows));
}
