/*
 * Declares the record over test-to-lot links. Fetch, FetchLink and FetchLinkOfLot load rows by
 * lot, by key or by both. Getters read the row from shown, and setters change the row from
 * editable. Writes go through the private insert, update and delete overrides.
 */
#pragma once

#include "components/QCData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/qcentry/QCDERecordBase.h"
#include "platform/store/qcentry/QCDERows.h"

#include <memory>

class Database;

// The links of control lots to the tests they control.
class QCDETestsControlsCollabClass final : public QCDERecordBase<QCDETestsControlsCollab, QCLinkRow>
{
public:
    explicit QCDETestsControlsCollabClass(std::shared_ptr<Database> database);

    bool Fetch(qint32 lControlsID) override;
    void FetchLink(qint32 lTestsControlsID) override;
    void FetchLinkOfLot(qint32 lControlsID, qint32 lTestsControlsID) override;
    // Getters use shown and setters use editable, so reads and edits pass through different
    // accessors of the base.
    qint32 TestsControlsID() override { return shown("TestsControlsID").id; }
    qint32 TestID() override { return shown("TestID").testsId; }
    void SetTestID(qint32 lTestID) override { editable("TestID").testsId = lTestID; }
    qint32 ControlID() override { return shown("ControlID").controlsId; }
    void SetControlID(qint32 lControlID) override { editable("ControlID").controlsId = lControlID; }

private:
    qint32 insertRow(const QCLinkRow &row) override;
    void updateRow(const QCLinkRow &row) override;
    void deleteRow(qint32 key) override;
    void loadFrom(SqlQuery &query);

    // Declared before the six queries, which are built from *m_database.
    std::shared_ptr<Database> m_database;
    SqlQuery m_byLot;
    SqlQuery m_byKey;
    SqlQuery m_byLotAndKey;
    SqlQuery m_insert;
    SqlQuery m_update;
    SqlQuery m_delete;
};
