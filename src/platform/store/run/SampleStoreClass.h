#pragma once

#include "components/InstrumentRun.h"
#include "platform/store/run/FinishedSampleCheck.h"
#include "platform/store/run/OrderAnswers.h"
#include "platform/store/run/SampleRows.h"
#include "platform/store/run/WorklistRunStatus.h"

#include <memory>

class Database;

class SampleStoreClass final : public SampleStore
{
public:
    explicit SampleStoreClass(std::shared_ptr<Database> database);

    StoredSample StoreFinishedSample(const FinishedSample &sample) override;
    StoredSample StoreFinishedSampleWithoutWaiting(const FinishedSample &sample) override;
    QList<StoredSample>
    StoreFinishedSamplesWithoutWaiting(const QList<FinishedSample> &samples) override;
    QList<RefusedStatusChange> RecordTestStatuses(const QList<TestStatusChange> &changes) override;
    QList<RefusedStatusChange>
    RecordTestStatusesWithoutWaiting(const QList<TestStatusChange> &changes) override;
    bool HoldsSample(const FinishedSample &sample) override;
    std::optional<NamedEntry> CurrentEntry(qint32 lWorklistID) override;

private:
    // One transaction each, which LogRoom runs again once where the disk was full.
    QList<StoredSample> StoreOnce(const QList<FinishedSample> &reported);
    // The rows of one sample, in the transaction open.
    StoredSample StoreRows(const FinishedSample &reported);
    QList<RefusedStatusChange> RecordOnce(const QList<TestStatusChange> &changes);
    // Raises the InstrumentRunError of a change the store cannot take.
    void CheckTestStatus(const TestStatusChange &change);

    std::shared_ptr<Database> m_database;
    FinishedSampleCheck m_check;
    SampleRows m_rows;
    WorklistRunStatus m_worklist;
    OrderAnswers m_orderAnswers;
};
