/*
 * The record over the current run of the runs recordset. Each getter reads one value of the
 * current run from the block that QCLogRunRows holds.
 */
#pragma once

#include "components/QCLogData.h"
#include "platform/store/qclog/QCLogRecordBase.h"

// The current run of recordset 108.
class QCLogRunClass final : public QCLogRecordBase<QCLogRun, QCLogRunRows>
{
public:
    QCLogRunClass() : QCLogRecordBase("QCLogRun", &QCLogRecordsetsClass::runs) {}

    qint32 QCRunID() override { return read(&QCLogRunList::QCRunID); }
    QString TestName() override { return read(&QCLogRunList::TestName); }
    qint32 Status() override { return read(&QCLogRunList::Status); }
    QDateTime TimeCompleted() override { return read(&QCLogRunList::TimeCompleted); }
    QString Rule() override { return read(&QCLogRunList::Rule); }

private:
    // current yields the block and the row number, and the member pointer picks which value of
    // that row is read.
    template <typename T> T read(T (QCLogRunList::*value)(qint32) const) const
    {
        const auto [runs, row] = current();
        return (runs.*value)(row);
    }
};
