/*
 * Stores finished instrument samples and test status changes. Every public store or record call
 * runs one transaction through LogRoom::WithRoom, and each WithoutWaiting variant first holds a
 * NoLockWait for the whole call. Inside the transaction StoreRows checks the sample with
 * FinishedSampleCheck, writes its rows through SampleRows, hands control and adjustor samples on
 * to their own stores, and records each test on the worklist entry through WorklistRunStatus.
 * RecordOnce checks each status change and collects the instrument-run refusals by index instead
 * of failing the batch.
 */
#include "platform/store/run/SampleStoreClass.h"

#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "platform/store/LockWait.h"
#include "platform/store/LogRoom.h"
#include "platform/store/Transaction.h"
#include "platform/store/run/RunJudgement.h"

SampleStoreClass::SampleStoreClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_check(*m_database), m_rows(*m_database),
      m_worklist(*m_database), m_orderAnswers(*m_database)
{}

namespace {

// The sample as it is stored: a test no pack measured names no kit lot.
FinishedSample AsStored(const FinishedSample &reported)
{
    FinishedSample sample = reported;
    // Only KitLot changes. StoreRows hands the reported sample, not this copy, to the check, so
    // the check sees the kit lots the instrument gave.
    for (FinishedResult &result : sample.Results)
        result.KitLot = RunStatus::StoredKitLot(result.KitLot, result.Status);
    return sample;
}

} // namespace

StoredSample SampleStoreClass::StoreFinishedSample(const FinishedSample &reported)
{
    // StoreOnce returns one StoredSample per sample given, so the first is the only one.
    return LogRoom::WithRoom(*m_database, [&] { return StoreOnce({reported}); }).constFirst();
}

QList<StoredSample> SampleStoreClass::StoreOnce(const QList<FinishedSample> &reported)
{
    // One transaction for the whole list: commit is reached only after the rows of every sample
    // were written.
    Transaction transaction(*m_database);
    QList<StoredSample> stored;
    for (const FinishedSample &sample : reported)
        stored.append(StoreRows(sample));
    transaction.commit();
    return stored;
}

StoredSample SampleStoreClass::StoreRows(const FinishedSample &reported)
{
    // The check runs inside the transaction, so the entry and the catalogue it saw are those
    // the rows are written against.
    const CheckedSample checked = m_check.check(reported);
    const FinishedSample sample = AsStored(reported);

    StoredSample stored;
    // The order is needed: the results take the new Samples_ID, and the ratios take the result
    // keys in the order of sample.Results.
    stored.SampleKey = m_rows.insertSample(sample, checked);
    stored.ResultKeys = m_rows.insertResults(stored.SampleKey, sample, checked);
    m_rows.insertRatios(stored.SampleKey, sample, checked, stored.ResultKeys);
    if (sample.Kind == WorklistKind::Patient || sample.Kind == WorklistKind::Verifier)
        m_orderAnswers.answer();
    if (sample.Kind == WorklistKind::Control)
        StoreControlRuns(*m_database, stored.SampleKey, sample, stored.ResultKeys);
    else if (sample.Kind == WorklistKind::Adjustor) {
        stored.KitStatus =
            StoreAdjustment(*m_database, stored.SampleKey, sample, stored.ResultKeys);
        stored.AdjustedTest = checked.adjustorTest;
        stored.AdjustedKitLot = checked.adjustorKitLot;
    }

    // Every test is recorded before leaveWhenEnded runs, so it judges the entry on the statuses
    // this sample has just set.
    for (const FinishedResult &result : sample.Results)
        m_worklist.recordTest(sample.WorklistID, result.TestName, result.KitLot, result.Status);
    stored.EntryLeftWorklist = m_worklist.leaveWhenEnded(sample.WorklistID);
    stored.Cup = checked.cup;
    stored.Accession = checked.accession;
    stored.LastName = checked.lastName;
    stored.FirstName = checked.firstName;
    stored.Differences = checked.differences;
    stored.KitLotsLeftOut = checked.kitLotsLeftOut;
    return stored;
}

StoredSample SampleStoreClass::StoreFinishedSampleWithoutWaiting(const FinishedSample &sample)
{
    // The guard lives until return, so it covers the transaction and any LogRoom retry of it.
    const NoLockWait atOnce(*m_database);
    return StoreFinishedSample(sample);
}

QList<StoredSample>
SampleStoreClass::StoreFinishedSamplesWithoutWaiting(const QList<FinishedSample> &samples)
{
    const NoLockWait atOnce(*m_database);
    return LogRoom::WithRoom(*m_database, [&] { return StoreOnce(samples); });
}

QList<RefusedStatusChange>
SampleStoreClass::RecordTestStatuses(const QList<TestStatusChange> &changes)
{
    return LogRoom::WithRoom(*m_database, [&] { return RecordOnce(changes); });
}

QList<RefusedStatusChange> SampleStoreClass::RecordOnce(const QList<TestStatusChange> &changes)
{
    QList<RefusedStatusChange> refused;
    Transaction transaction(*m_database);
    // The refusal names the change by its index in the list given.
    for (qsizetype index = 0; index < changes.size(); ++index) {
        const TestStatusChange &change = changes.at(index);
        try {
            CheckTestStatus(change);
        } catch (const ComError &error) {
            // Any other error leaves the loop before commit, so changes accepted earlier in the
            // list are not committed either.
            if (!InstrumentRunError::IsInstrumentRunError(error.number()))
                throw;
            refused.append({index, error});
            continue;
        }
        // The kit lot is reduced with StoredKitLot, as AsStored does for finished samples, so both
        // paths store it alike.
        m_worklist.recordTest(change.WorklistID, change.TestName,
                              RunStatus::StoredKitLot(change.KitLot, change.Status), change.Status);
    }
    transaction.commit();
    return refused;
}

QList<RefusedStatusChange>
SampleStoreClass::RecordTestStatusesWithoutWaiting(const QList<TestStatusChange> &changes)
{
    const NoLockWait atOnce(*m_database);
    return RecordTestStatuses(changes);
}

bool SampleStoreClass::HoldsSample(const FinishedSample &sample)
{
    return m_rows.holds(sample);
}

std::optional<NamedEntry> SampleStoreClass::CurrentEntry(qint32 lWorklistID)
{
    return m_worklist.named(lWorklistID);
}

void SampleStoreClass::CheckTestStatus(const TestStatusChange &change)
{
    RunLookup &lookup = m_check.lookup();
    // The results of entry and kitLotId are not kept; they run for the checks they make of the
    // entry, the test name and the kit lot.
    lookup.entry(change.WorklistID);
    lookup.kitLotId(lookup.testId(change.TestName), change.TestName, change.KitLot, change.Status);
    if (!IsStorableStatus(change.Status))
        RaiseInvalidRunValue(QStringLiteral("The status of test \"%1\" of worklist entry %2")
                                 .arg(change.TestName)
                                 .arg(change.WorklistID),
                             QStringLiteral("%1 is not a status code").arg(change.Status));
}
