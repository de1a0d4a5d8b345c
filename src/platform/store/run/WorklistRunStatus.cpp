/*
 * Tracks the run progress of worklist entries through statements that are prepared once in the
 * constructor and then rebound on each call. recordTest marks a pending entry sampled and then
 * updates or adds the test's kit lot and status. leaveWhenEnded deletes the entry once none of its
 * tests has a status below InstrumentFault. restartStarted lists every entry that is not pending,
 * then drops their test rows and sets them back to pending. NamedEntriesStatement builds the query
 * shared by restartStarted and named, which gives an entry's id, kind, cup number and the name the
 * operator knows it by.
 */
#include "platform/store/run/WorklistRunStatus.h"

#include "components/InstrumentRun.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/worklist/AdjWLTable.h"
#include "platform/store/worklist/CtlWLTable.h"
#include "platform/store/worklist/PatWLTable.h"
#include "platform/store/worklist/VerWLTable.h"
#include "platform/store/worklist/WorklistTable.h"

using namespace WorklistTable;

namespace {

// The entries the condition picks with what names each: accession, control or the adjustor's
// test.
QString NamedEntriesStatement(const QString &condition)
{
    // COALESCE takes, in this order, the first of these that is not NULL: patient accession,
    // verification accession, control name, and the test of the adjustor's kit lot (reached
    // through adjustor, kit lot and test). It gives '' when every join misses.
    return QStringLiteral("SELECT %1, %2, %3, COALESCE(%4, %5, %6, %7, '') FROM %8")
               .arg(Id, Kind, SampleCupNum, PatWLTable::AccNum, VerWLTable::AccNum,
                    ControlsTable::ControlName, TestsTable::TestName, Name) +
           QStringLiteral(" LEFT JOIN %1 ON %2 = %3 LEFT JOIN %4 ON %5 = %3")
               .arg(PatWLTable::Name, PatWLTable::WorklistId, Id, VerWLTable::Name,
                    VerWLTable::WorklistId) +
           QStringLiteral(" LEFT JOIN %1 ON %2 = %3 LEFT JOIN %4 ON %5 = %6")
               .arg(CtlWLTable::Name, CtlWLTable::WorklistId, Id, ControlsTable::Name,
                    ControlsTable::Id, CtlWLTable::ControlsID) +
           QStringLiteral(" LEFT JOIN %1 ON %2 = %3 LEFT JOIN %4 ON %5 = %6")
               .arg(AdjWLTable::Name, AdjWLTable::WorklistId, Id, AdjustorsTable::Name,
                    AdjustorsTable::Id, AdjWLTable::AdjustorsID) +
           QStringLiteral(" LEFT JOIN %1 ON %2 = %3 LEFT JOIN %4 ON %5 = %6")
               .arg(KitLotsTable::Name, KitLotsTable::Id, AdjustorsTable::KitLotsId,
                    TestsTable::Name, TestsTable::Id, KitLotsTable::TestsId) +
           QStringLiteral(" WHERE %1 ORDER BY %2").arg(condition, Id);
}

// Columns are read in the order the statement selects them; the cup number is narrowed to qint16.
NamedEntry ReadNamedEntry(const SqlQuery &row)
{
    return {row.value<qint32>(0), row.value<qint32>(1), qint16(row.value<qint32>(2)),
            row.value<QString>(3)};
}

} // namespace

// Run status values are written into the SQL text rather than bound. m_started changes only a
// pending entry, so only an entry's first test moves it on.
WorklistRunStatus::WorklistRunStatus(const Database &database)
    : m_started(database, QStringLiteral("UPDATE %1 SET %2 = :started WHERE %3 = :id AND %2 = %4")
                              .arg(Name, SampleStatus, Id)
                              .arg(RunStatus::Pending)),
      m_updateTest(database, QStringLiteral("UPDATE %1 SET %2 = :kitLot, %3 = :status"
                                            " WHERE %4 = :id AND %5 = :code")
                                 .arg(Tests, TestsKitLot, TestsStatus, TestsEntry, TestsCode)),
      m_insertTest(database, QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5)"
                                            " VALUES (:id, :code, :kitLot, :status)")
                                 .arg(Tests, TestsEntry, TestsCode, TestsKitLot, TestsStatus)),
      // A status is kept as text; an empty one reads as 0, not started.
      m_running(database, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = :id"
                                         " AND CAST(%3 AS INTEGER) < %4)")
                              .arg(Tests, TestsEntry, TestsStatus)
                              .arg(RunStatus::InstrumentFault)),
      m_remove(database, QStringLiteral("DELETE FROM %1 WHERE %2 = :id").arg(Name, Id)),
      m_startedEntries(database,
                       NamedEntriesStatement(
                           QStringLiteral("%1 <> %2").arg(SampleStatus).arg(RunStatus::Pending))),
      m_namedEntry(database, NamedEntriesStatement(QStringLiteral("%1 = :id").arg(Id))),
      m_forgetTests(database,
                    QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %3 FROM %4 WHERE %5 <> %6)")
                        .arg(Tests, TestsEntry, Id, Name, SampleStatus)
                        .arg(RunStatus::Pending)),
      m_notStarted(database, QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 <> %3")
                                 .arg(Name, SampleStatus)
                                 .arg(RunStatus::Pending))
{}

void WorklistRunStatus::recordTest(qint32 worklistId, const QString &testName, qint32 kitLot,
                                   qint32 status)
{
    // An entry counts as in process from its first test on; its own status says no more.
    m_started.bind(QStringLiteral(":started"), RunStatus::Sampled)
        .bind(QStringLiteral(":id"), worklistId)
        .exec();
    // The update runs first, and the insert only when the update touched no row. An existing test
    // row is therefore changed in place, and a new one is added once. The kit lot and status are
    // stored as text.
    for (SqlQuery *write : {&m_updateTest, &m_insertTest}) {
        write->bind(QStringLiteral(":id"), worklistId)
            .bind(QStringLiteral(":code"), testName)
            .bind(QStringLiteral(":kitLot"), QString::number(kitLot))
            .bind(QStringLiteral(":status"), QString::number(status))
            .exec();
        if (write->rowsAffected() > 0)
            return;
    }
}

bool WorklistRunStatus::leaveWhenEnded(qint32 worklistId)
{
    // EXISTS yields exactly one row. running is true when any test's status, read as a number, is
    // below InstrumentFault; an empty status reads as 0 and so counts as running. finish releases
    // the statement before the delete.
    m_running.bind(QStringLiteral(":id"), worklistId).exec();
    const bool running = m_running.next() && m_running.value<bool>(0);
    m_running.finish();
    if (running)
        return false;
    // Returns false when no row was deleted, for instance when the entry had already left.
    m_remove.bind(QStringLiteral(":id"), worklistId).exec();
    return m_remove.rowsAffected() > 0;
}

QList<NamedEntry> WorklistRunStatus::restartStarted()
{
    QList<NamedEntry> started;
    // Entries are collected before any change, so the list names what was started.
    m_startedEntries.exec();
    while (m_startedEntries.next())
        started.append(ReadNamedEntry(m_startedEntries));
    m_startedEntries.finish();
    // When nothing was started, neither write runs.
    if (started.isEmpty())
        return started;
    // Tests must be forgotten before the statuses are reset, because both statements pick entries
    // whose status is not Pending; in the other order the delete would find no entries.
    m_forgetTests.exec();
    m_notStarted.exec();
    return started;
}

std::optional<NamedEntry> WorklistRunStatus::named(qint32 worklistId)
{
    // Only the first row is read, and finish releases the statement for the next call.
    m_namedEntry.bind(QStringLiteral(":id"), worklistId).exec();
    std::optional<NamedEntry> entry;
    if (m_namedEntry.next())
        entry = ReadNamedEntry(m_namedEntry);
    m_namedEntry.finish();
    return entry;
}
