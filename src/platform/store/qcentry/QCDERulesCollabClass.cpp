/*
 * Reads each test's QC rule record joined to the test's name, and writes back only the rule, the
 * number of controls and the state. FetchAll and Fetch differ only in their where clause, and both
 * load through loadFrom in test-id order. The table is keyed by test id, so the update matches on
 * it, and this object has no insert or delete.
 */
#include "platform/store/qcentry/QCDERulesCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/RunJudgementTables.h"

namespace {

QString SelectStatement(const QString &sWhere)
{
    using namespace QCRulesTable;
    // The nine arguments fill %1 to %9, and the second arg then fills %10, the lowest placeholder
    // left.
    return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 JOIN %8 ON %9 = %1"
                          " WHERE %10 ORDER BY %1")
        .arg(TestsId, TestsTable::TestName, AssayType, QCRule, NumControls, QCState, Name,
             TestsTable::Name, TestsTable::Id)
        .arg(sWhere);
}

} // namespace

QCDERulesCollabClass::QCDERulesCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_all(*m_database, SelectStatement(QStringLiteral("1"))),
      m_byTest(*m_database,
               SelectStatement(QStringLiteral("%1 = :test").arg(QCRulesTable::TestsId))),
      m_update(*m_database,
               QStringLiteral("UPDATE %1 SET %2 = :rule, %3 = :count, %4 = :state"
                              " WHERE %5 = :test")
                   .arg(QCRulesTable::Name, QCRulesTable::QCRule, QCRulesTable::NumControls,
                        QCRulesTable::QCState, QCRulesTable::TestsId))
{}

void QCDERulesCollabClass::FetchAll()
{
    requireOpen();
    m_all.exec();
    loadFrom(m_all);
}

void QCDERulesCollabClass::Fetch(qint32 lTestID)
{
    requireOpen();
    m_byTest.bind(QStringLiteral(":test"), lTestID).exec();
    loadFrom(m_byTest);
}

void QCDERulesCollabClass::loadFrom(SqlQuery &query)
{
    QList<QCRuleRow> rows;
    while (query.next()) {
        rows.append({query.value<qint32>(0), query.value<QString>(1),
                     static_cast<qint16>(query.value<qint32>(2)), query.value<qint32>(3),
                     query.value<qint32>(4), query.value<qint32>(5)});
    }
    query.finish();
    loadRows(std::move(rows));
}

void QCDERulesCollabClass::updateRow(const QCRuleRow &row)
{
    // The test id is bound only in the where clause, so an update never changes which test a rule
    // belongs to.
    m_update.bind(QStringLiteral(":rule"), row.qcRule)
        .bind(QStringLiteral(":count"), row.numControls)
        .bind(QStringLiteral(":state"), row.qcState)
        .bind(QStringLiteral(":test"), row.testId)
        .exec();
}
