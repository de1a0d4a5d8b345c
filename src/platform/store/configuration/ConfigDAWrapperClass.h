/*
 * Declares the configuration data wrapper. Callers address recordsets by number, open them, step
 * through and edit rows, run the named finds and filtered rereads, and group saves in one
 * transaction. The recordset collection is held by shared pointer, so a caller that keeps it from
 * Recordsets keeps it alive past this object.
 */
#pragma once

#include "components/ConfigData.h"
#include "platform/store/Transaction.h"

#include <memory>
#include <optional>

class Database;
class Recordset;
class RecordsetCollection;
class RowCursor;
template <typename Record> class RowRecordset;

// The store's configuration data-access wrapper.
class ConfigDAWrapperClass final : public ConfigDAWrapper
{
public:
    explicit ConfigDAWrapperClass(std::shared_ptr<Database> database);

    void Open(qint32 lRecordset) override;
    std::shared_ptr<ConfigRecordsets> Recordsets() override;
    void Requery(qint32 lRecordset) override;
    void Update(qint32 lRecordset) override;
    void Close() override;

    void MoveFirst(qint32 lRecordset) override;
    void MoveNext(qint32 lRecordset) override;
    bool Eof(qint32 lRecordset) override;
    void AddNew(qint32 lRecordset) override;
    void Delete(qint32 lRecordset) override;

    bool FindTest(qint32 lTestID) override;
    bool FindTestByName(const QString &sTestName) override;
    void RequeryTestRanges(qint32 lTestID) override;
    bool RequeryVisibleRatioDefs() override;
    bool RequeryRatioDef(qint32 lRatioDefID) override;
    void RequeryRatioTests(qint32 lRatioDefID) override;

    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;

private:
    Recordset &openRecordset(qint32 lRecordset) const;
    RowCursor &rows(qint32 lRecordset) const;
    template <typename Record> RowRecordset<Record> &rowsOf(qint32 lRecordset) const;

    // Passed to every recordset Open builds and to each Transaction BeginTrans opens.
    std::shared_ptr<Database> m_database;
    // Handed to callers by Recordsets as a ConfigRecordsets, so record objects can bind to the
    // same recordsets this wrapper steps through.
    std::shared_ptr<RecordsetCollection> m_recordsets;
    // Empty while no save is open; BeginTrans fills it, and CommitTrans, RollbackTrans and Close
    // empty it.
    std::optional<Transaction> m_transaction;
};
