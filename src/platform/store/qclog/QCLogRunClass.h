#pragma once

#include "components/QCLogData.h"
#include "platform/store/qclog/QCLogRecordBase.h"

// The current run of recordset 108.
class QCLogRunClass final : public QCLogRecordBase<QCLogRun, QCLogRunRow>
{
public:
    QCLogRunClass() : QCLogRecordBase("QCLogRun", &QCLogRecordsetsClass::runs) {}

    qint32 QCRunID() override { return current().id; }
    QString TestName() override { return current().testName; }
    qint32 Status() override { return current().status; }
    QDateTime TimeCompleted() override { return current().timeCompleted; }
    QString Rule() override { return current().rule; }
};
