/*
 * Turns the keys and names an instrument reports into stored keys, raising a StoreError with an
 * InstrumentRunError code when one is not found. Each look-up binds a prepared query held for the
 * object's life, reads at most one row, and finishes the query before it raises, so the query can
 * be bound again on the next call.
 */
#include "platform/store/run/RunLookup.h"

#include "components/InstrumentRun.h"
#include "platform/store/StoreError.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/worklist/WorklistTable.h"

namespace {

// The first column of the row a look-up found, or 0 when it found none.
qint32 FoundKey(SqlQuery &query)
{
    query.exec();
    const qint32 key = query.next() ? query.value<qint32>(0) : 0;
    // The query is finished before returning, so the next look-up can bind and run it again.
    query.finish();
    return key;
}

} // namespace

RunLookup::RunLookup(const Database &database)
    : m_entry(database, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :id")
                            .arg(WorklistTable::Kind, WorklistTable::SampleCupNum,
                                 WorklistTable::Name, WorklistTable::Id)),
      m_test(database, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :name")
                           .arg(TestsTable::Id, TestsTable::Name, TestsTable::TestName)),
      m_kitLot(database, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :test AND %4 = :lot")
                             .arg(KitLotsTable::Id, KitLotsTable::Name, KitLotsTable::TestsId,
                                  KitLotsTable::LotNumber))
{}

RunLookup::Entry RunLookup::entry(qint32 worklistId)
{
    m_entry.bind(QStringLiteral(":id"), worklistId).exec();
    Entry found;
    if (m_entry.next())
        found = {m_entry.value<qint32>(0), qint16(m_entry.value<qint32>(1))};
    m_entry.finish();
    // kind keeps its default of 0 when no row came back, and that 0 is what marks the entry as
    // missing.
    if (found.kind == 0)
        StoreError::Raise(
            InstrumentRunError::UnknownEntry,
            QStringLiteral("Worklist entry %1 is not on the worklist.").arg(worklistId));
    return found;
}

qint32 RunLookup::testId(const QString &testName)
{
    const qint32 id = FoundKey(m_test.bind(QStringLiteral(":name"), testName));
    if (id == 0)
        StoreError::Raise(InstrumentRunError::UnknownTest,
                          QStringLiteral("Test \"%1\" is not in the catalogue.").arg(testName));
    return id;
}

qint32 RunLookup::kitLotId(qint32 testId, const QString &testName, qint32 lotNumber, qint32 status)
{
    // When the lot stored for this status would be 0 and the status is an error, there is no lot
    // to check, so key 0 is returned without running a query.
    if (RunStatus::StoredKitLot(lotNumber, status) == 0 && RunStatus::IsError(status))
        return 0;
    const qint32 id = FoundKey(
        m_kitLot.bind(QStringLiteral(":test"), testId).bind(QStringLiteral(":lot"), lotNumber));
    // In every other case the lot must be found among the kit lots of this test; a lot number that
    // belongs only to another test counts as not found.
    if (id == 0)
        StoreError::Raise(InstrumentRunError::UnknownKit,
                          QStringLiteral("Kit lot %1 is not a kit lot of test \"%2\".")
                              .arg(lotNumber)
                              .arg(testName));
    return id;
}

void RaiseInvalidRunValue(const QString &what, const QString &value)
{
    StoreError::Raise(InstrumentRunError::InvalidValue,
                      QStringLiteral("%1 cannot be stored: %2.").arg(what, value));
}
