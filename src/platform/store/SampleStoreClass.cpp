/*
 * Stores a finished sample and records single test statuses, each inside its own Transaction that
 * commits only after every write has run. StoreFinishedSample checks the sample first, then writes
 * the sample row, its results and ratios through SampleRows, then control runs or an adjustment
 * according to the sample's kind. It ends by recording each result's test status and whether the
 * entry left the worklist through WorklistRunStatus. RecordTestStatus resolves the entry, test and
 * kit lot, then validates the status before writing.
 */
#include "platform/store/SampleStoreClass.h"

#include "components/WorklistData.h"
#include "platform/store/Database.h"
#include "platform/store/RunJudgement.h"
#include "platform/store/Transaction.h"

SampleStoreClass::SampleStoreClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_check(*m_database), m_rows(*m_database),
      m_worklist(*m_database)
{}

// The order is fixed by data: the sample key feeds the results, and the result keys feed the
// ratios, control runs and adjustment.
StoredSample SampleStoreClass::StoreFinishedSample(const FinishedSample &sample)
{
    // The check runs inside the transaction, so the entry and the catalogue it saw are those
    // the rows are written against.
    Transaction transaction(*m_database);
    const CheckedSample checked = m_check.check(sample);

    StoredSample stored;
    stored.SampleKey = m_rows.insertSample(sample, checked);
    stored.ResultKeys = m_rows.insertResults(stored.SampleKey, sample, checked);
    m_rows.insertRatios(stored.SampleKey, sample, checked, stored.ResultKeys);
    // Only control and adjustor samples write more rows; only an adjustor sets KitStatus, and
    // every other kind leaves it as StoredSample holds it by default.
    if (sample.Kind == WorklistKind::Control)
        StoreControlRuns(*m_database, stored.SampleKey, sample, stored.ResultKeys);
    else if (sample.Kind == WorklistKind::Adjustor)
        stored.KitStatus =
            StoreAdjustment(*m_database, stored.SampleKey, sample, stored.ResultKeys);

    for (const FinishedResult &result : sample.Results)
        m_worklist.recordTest(sample.WorklistID, result.TestName, result.KitLot, result.Status);
    // This runs after every test of the sample is recorded, since whether the entry has ended
    // depends on those statuses.
    stored.EntryLeftWorklist = m_worklist.leaveWhenEnded(sample.WorklistID);
    transaction.commit();
    return stored;
}

void SampleStoreClass::RecordTestStatus(qint32 lWorklistID, const QString &sTestName,
                                        qint32 lKitLot, qint32 lStatus)
{
    Transaction transaction(*m_database);
    // The lookups' results are not kept; they run ahead of the status check and the write.
    RunLookup &lookup = m_check.lookup();
    lookup.entryKind(lWorklistID);
    lookup.kitLotId(lookup.testId(sTestName), sTestName, lKitLot);
    // A status that IsStorableStatus rejects raises before anything is recorded for the test.
    if (!IsStorableStatus(lStatus))
        RaiseInvalidRunValue(QStringLiteral("The status of test \"%1\" of worklist entry %2")
                                 .arg(sTestName)
                                 .arg(lWorklistID),
                             QStringLiteral("%1 is not a status code").arg(lStatus));
    m_worklist.recordTest(lWorklistID, sTestName, lKitLot, lStatus);
    transaction.commit();
}
