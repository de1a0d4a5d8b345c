/*
 * Serves the LIS screen's tables from in-memory recordsets shared with the screen's records.
 * Results come as a block from ReadLISResults. Pending orders come from a reused query. Tests,
 * patient samples and control samples are keyed name lists, each read whole. Settings go through a
 * separately created config wrapper. Navigation dispatches on the table number through onTable.
 * Writes cover the tag of the current result, tags and clearing for lists of results (each list in
 * one transaction), and matching orders.
 */
#include "platform/store/lis/LISScreenDAWrapperClass.h"

#include "components/ComponentRegistry.h"
#include "platform/store/Database.h"
#include "platform/store/LockWait.h"
#include "platform/store/Transaction.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/configuration/ConfigTable.h"
#include "platform/store/run/OrderAnswers.h"
#include "platform/store/run/SampleTables.h"
#include "platform/store/worklist/LISOrdersTable.h"

namespace {

QString OrdersStatement()
{
    using namespace LISOrdersTable;
    // Lists the orders whose results key is 0, in order of their own key. Column 1 is the SQL
    // person-name expression.
    return QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = 0 ORDER BY %6")
        .arg(AccNum, LISPersonName(LastName, FirstName), TestName, Name, ResultsId, Id);
}

// The samples of the results on the list: the bulk of the samples is long cleared from it.
QString OnList(QLatin1String samplesId)
{
    // Keeps a sample when at least one of its results has not been cleared from the list. The IN
    // subquery yields each sample once, however many results it has.
    return QStringLiteral(" WHERE %1 IN (SELECT %2 FROM %3 WHERE %4 = 0)")
        .arg(samplesId, ResultsTable::SamplesId, ResultsTable::Name, ResultsTable::ClearedFromLIS);
}

// The names of the samples whose results are on the list, or of every test.
QString NamedStatement(qint32 lTable)
{
    namespace P = PatientSamplesTable;
    namespace C = ControlSamplesTable;
    // readNamed reaches this only after namedTable has accepted the table number, so the default
    // branch serves the tests table.
    switch (lTable) {
    case LISScreenTable::PatientSamples:
        return QStringLiteral("SELECT %1, %2 FROM %3")
                   .arg(P::SamplesId, LISPersonName(P::LastName, P::FirstName), P::Name) +
               OnList(P::SamplesId);
    case LISScreenTable::ControlSamples:
        return QStringLiteral("SELECT %1, %2 FROM %3").arg(C::SamplesId, C::ControlName, C::Name) +
               OnList(C::SamplesId);
    default:
        return QStringLiteral("SELECT %1, %2 FROM %3")
            .arg(TestsTable::Id, TestsTable::TestName, TestsTable::Name);
    }
}

} // namespace

// The orders and tag statements are prepared once here and reused by every requery and update.
LISScreenDAWrapperClass::LISScreenDAWrapperClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_recordsets(std::make_shared<LISScreenRecordsetsClass>()),
      m_orders(*m_database, OrdersStatement()),
      m_tagged(*m_database, QStringLiteral("UPDATE %1 SET %2 = :tagged WHERE %3 = :id")
                                .arg(ResultsTable::Name, ResultsTable::Tagged, ResultsTable::Id)),
      m_orderAnswers(*m_database)
{}

// Results, orders and named tables are separate members, and the generic visit works on each of
// them. Any other table number reaches namedTable, which raises.
template <typename Visit> auto LISScreenDAWrapperClass::onTable(qint32 lTable, Visit &&visit)
{
    switch (lTable) {
    case LISScreenTable::Results:
        return visit(m_recordsets->results);
    case LISScreenTable::Orders:
        return visit(m_recordsets->orders);
    default:
        return visit(namedTable(lTable));
    }
}

// Results, orders, settings and unknown numbers all raise here. Only the three keyed name tables
// are returned.
LISNamedRows &LISScreenDAWrapperClass::namedTable(qint32 lTable)
{
    switch (lTable) {
    case LISScreenTable::Tests:
        return m_recordsets->tests;
    case LISScreenTable::PatientSamples:
        return m_recordsets->patients;
    case LISScreenTable::ControlSamples:
        return m_recordsets->controls;
    default:
        StoreError::Raise(StoreError::UnknownRecordset,
                          QStringLiteral("The LIS screen has no table %1.").arg(lTable));
    }
}

// Each opening of settings creates a new config wrapper that replaces the previous one. Tests are
// read as soon as they are opened, but patient and control samples are read only by Refresh.
void LISScreenDAWrapperClass::Open(qint32 lTable)
{
    if (lTable == LISScreenTable::Settings) {
        auto config = New<ConfigDAWrapper>();
        config->Open(ConfigRecordsetNumber);
        m_recordsets->config = std::move(config);
        return;
    }
    onTable(lTable, [](auto &rows) { rows.open(); });
    if (lTable == LISScreenTable::Tests)
        readNamed(lTable);
}

// The new block replaces the old one. Anyone still holding the old block from Results keeps it
// alive. Returns whether any result was selected.
bool LISScreenDAWrapperClass::RequeryResults(const LISResultSelection &selection)
{
    m_recordsets->results.assign(ReadLISResults(m_database, selection));
    return m_recordsets->results.block()->Count() > 0;
}

std::shared_ptr<const LISResultList> LISScreenDAWrapperClass::Results()
{
    return m_recordsets->results.block();
}

// The whole order list is read and then assigned at once. Returns whether any pending order was
// found.
bool LISScreenDAWrapperClass::RequeryPendingOrders()
{
    QList<LISOrderRow> rows;
    m_orders.exec();
    while (m_orders.next())
        rows.append(
            {m_orders.value<QString>(0), m_orders.value<QString>(1), m_orders.value<QString>(2)});
    m_orders.finish();
    m_recordsets->orders.assign(std::move(rows));
    return !m_recordsets->orders.rows().isEmpty();
}

bool LISScreenDAWrapperClass::MoveFirst(qint32 lTable)
{
    return onTable(lTable, [](auto &rows) { return rows.moveFirst(); });
}

bool LISScreenDAWrapperClass::MoveNext(qint32 lTable)
{
    return onTable(lTable, [](auto &rows) { return rows.moveNext(); });
}

// Only results and the keyed name tables can be found by key. Orders raise in namedTable.
bool LISScreenDAWrapperClass::Find(qint32 lKey, qint32 lTable)
{
    if (lTable == LISScreenTable::Results)
        return m_recordsets->results.find(lKey);
    return namedTable(lTable).find(lKey);
}

// Only the tag of the current result row is written. Other in-memory changes to the row are not
// stored.
void LISScreenDAWrapperClass::Update(qint32 lTable)
{
    if (lTable == LISScreenTable::Settings) {
        if (!m_recordsets->config)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("The LIS screen's settings are not open."));
        m_recordsets->config->Update(ConfigRecordsetNumber);
        return;
    }
    if (lTable != LISScreenTable::Results)
        StoreError::Raise(
            StoreError::UnknownRecordset,
            QStringLiteral("Only results and settings are written (table %1).").arg(lTable));
    const LISResultRow &row = m_recordsets->results.current();
    m_tagged.bind(QStringLiteral(":tagged"), row.tagged)
        .bind(QStringLiteral(":id"), row.key)
        .exec();
}

// Settings that were never opened fall through to readNamed, where namedTable raises.
void LISScreenDAWrapperClass::Refresh(qint32 lTable)
{
    if (lTable == LISScreenTable::Settings && m_recordsets->config)
        m_recordsets->config->Requery(ConfigRecordsetNumber);
    else if (lTable == LISScreenTable::Results || lTable == LISScreenTable::Orders)
        StoreError::Raise(StoreError::UnknownRecordset,
                          QStringLiteral("Table %1 is requeried, not refreshed.").arg(lTable));
    else
        readNamed(lTable);
}

// Replaces the table's rows wholesale with what the query returns now.
void LISScreenDAWrapperClass::readNamed(qint32 lTable)
{
    LISNamedRows &table = namedTable(lTable);
    SqlQuery select(*m_database, NamedStatement(lTable));
    select.exec();
    QList<LISNamedRow> rows;
    while (select.next())
        rows.append({select.value<qint32>(0), select.value<QString>(1)});
    select.finish();
    table.assignKeyed(std::move(rows));
}

// Every id is written, even one missing from the loaded block. A found id also becomes the current
// row of the results, so this can move the results cursor.
void LISScreenDAWrapperClass::UpdateTags(const QList<qint32> &resultIDs, bool bTagged)
{
    Transaction transaction(*m_database);
    for (const qint32 id : resultIDs) {
        m_tagged.bind(QStringLiteral(":tagged"), bTagged).bind(QStringLiteral(":id"), id).exec();
        if (m_recordsets->results.find(id))
            m_recordsets->results.current().tagged = bTagged;
    }
    transaction.commit();
}

// The clearedFromLIS = 0 guard keeps a result from being counted twice. For example, ids {5, 5,
// 8}, with 8 already cleared, return 1. Clearing also untags. The loaded block is left as it was
// until the next requery.
qint32 LISScreenDAWrapperClass::ClearFromList(const QList<qint32> &resultIDs)
{
    using namespace ResultsTable;
    Transaction transaction(*m_database);
    SqlQuery clear(*m_database, QStringLiteral("UPDATE %1 SET %2 = 1, %3 = 0"
                                               " WHERE %4 = :id AND %2 = 0")
                                    .arg(Name, ClearedFromLIS, Tagged, Id));
    qint32 cleared = 0;
    for (const qint32 id : resultIDs) {
        clear.bind(QStringLiteral(":id"), id).exec();
        cleared += clear.rowsAffected();
    }
    transaction.commit();
    return cleared;
}

// The lock guard is declared before the transaction, so it outlives the commit and covers the
// whole match.
qint32 LISScreenDAWrapperClass::MatchOrders()
{
    const NoLockWait atOnce(*m_database);
    Transaction transaction(*m_database);
    const qint32 matched = m_orderAnswers.answer();
    transaction.commit();
    return matched;
}
