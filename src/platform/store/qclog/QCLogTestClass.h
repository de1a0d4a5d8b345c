/*
 * The record over the current test of the tests recordset, read from the row held by its
 * QCLogRows.
 */
#pragma once

#include "components/QCLogData.h"
#include "platform/store/qclog/QCLogRecordBase.h"

// The current test of recordset 109.
class QCLogTestClass final : public QCLogRecordBase<QCLogTest, QCLogRows<QCLogTestRow>>
{
public:
    QCLogTestClass() : QCLogRecordBase("QCLogTest", &QCLogRecordsetsClass::tests) {}

    qint32 TestID() override { return current().testId; }
    QString TestName() override { return current().testName; }
};
