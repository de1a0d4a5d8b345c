/*
 * Serves SampleStore from one shared database. m_database is declared first, so it is set before
 * m_check, m_rows and m_worklist are built on it in the constructor.
 */
#pragma once

#include "components/InstrumentRun.h"
#include "platform/store/FinishedSampleCheck.h"
#include "platform/store/SampleRows.h"
#include "platform/store/WorklistRunStatus.h"

#include <memory>

class Database;

class SampleStoreClass final : public SampleStore
{
public:
    explicit SampleStoreClass(std::shared_ptr<Database> database);

    StoredSample StoreFinishedSample(const FinishedSample &sample) override;
    void RecordTestStatus(qint32 lWorklistID, const QString &sTestName, qint32 lKitLot,
                          qint32 lStatus) override;

private:
    std::shared_ptr<Database> m_database;
    FinishedSampleCheck m_check;
    SampleRows m_rows;
    WorklistRunStatus m_worklist;
};
