/*
 * Declares the data-access wrapper over the stored QC runs. It holds the prepared statements and
 * the recordsets handed to records. It also keeps a pool of run blocks that are reused between
 * reads.
 */
#pragma once

#include "components/QCLogData.h"
#include "platform/store/RecycledBlocks.h"
#include "platform/store/qclog/QCLogRows.h"
#include "platform/store/qclog/QCLogStatements.h"

#include <memory>

class Database;

// The QC log's data-access wrapper over the stored QC runs: recordsets 108 and 109.
class QCLogDAWrapperClass final : public QCLogDAWrapper
{
public:
    explicit QCLogDAWrapperClass(std::shared_ptr<Database> database);

    void Open(qint32 lRecordset, const QCLogSelection &selection) override;
    std::shared_ptr<QCLogRecordsets> Recordsets() override { return m_recordsets; }
    void Requery(const QCLogSelection &selection, qint32 lRecordset) override;
    bool Eof(qint32 lRecordset) override;
    void MoveNext(qint32 lRecordset) override;
    std::shared_ptr<const QCLogRunList> Runs() override;

private:
    void read(qint32 lRecordset, const QCLogSelection &selection);
    // Marked noreturn so Eof can end on this call without a return statement.
    [[noreturn]] static void raiseUnknown(qint32 lRecordset);

    std::shared_ptr<Database> m_database;
    QCLogStatements m_statements;
    std::shared_ptr<QCLogRecordsetsClass> m_recordsets;
    // A pool of run blocks, so a new read can reuse the room of an earlier one.
    RecycledBlocks<QCLogRunBlock> m_runBlocks;
};
