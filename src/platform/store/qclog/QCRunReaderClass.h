#pragma once

#include "components/QCLogData.h"
#include "platform/store/SqlQuery.h"

#include <memory>

class Database;

// One stored QC run with its test, control lot and the runs of its level before it, for the
// run's report.
class QCRunReaderClass final : public QCRunReader
{
public:
    explicit QCRunReaderClass(std::shared_ptr<Database> database);

    std::optional<QCRunDetail> ReadRun(qint32 lQCRunID, qint32 lLevelRuns) override;

private:
    QList<QCRunDetail::LevelRun> levelRuns(qint32 lControlsID, qint32 lTestsID, qint32 lLevelNum,
                                           qint32 lLastRunID, qint32 lCount);

    std::shared_ptr<Database> m_database;
    SqlQuery m_run;
    SqlQuery m_levelRuns;
};
