/*
 * Declares the control-lot record object. Getters read through shown, which gives the pending new
 * row, else the changed copy, else the current row. Setters write through editable, so nothing
 * reaches the table until Update. The text passed to shown or editable names the property reported
 * when there is no current row.
 */
#pragma once

#include "components/QCData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/qcentry/QCDERecordBase.h"
#include "platform/store/qcentry/QCDERows.h"

#include <memory>

class Database;

// The control lots.
class QCDEControlsCollabClass final : public QCDERecordBase<QCDEControlsCollab, QCControlRow>
{
public:
    explicit QCDEControlsCollabClass(std::shared_ptr<Database> database);

    void FetchActiveLots(const QString &sControlName) override;
    void FetchLot(qint32 lControlID) override;
    // ControlID has no setter, because the key comes from the insert and the record base sets it
    // on the row.
    qint32 ControlID() override { return shown("ControlID").id; }
    QString ControlName() override { return shown("ControlName").name; }
    void SetControlName(const QString &sName) override { editable("ControlName").name = sName; }
    QString Source() override { return shown("Source").source; }
    void SetSource(const QString &sSource) override { editable("Source").source = sSource; }
    QString LotNum() override { return shown("LotNum").lot; }
    void SetLotNum(const QString &sLotNum) override { editable("LotNum").lot = sLotNum; }
    QDate Expiration() override { return shown("Expiration").expiration; }
    void SetExpiration(const QDate &dExpiration) override
    {
        editable("Expiration").expiration = dExpiration;
    }
    bool Active() override { return shown("Active").active; }
    void SetActive(bool bActive) override { editable("Active").active = bActive; }

private:
    qint32 insertRow(const QCControlRow &row) override;
    void updateRow(const QCControlRow &row) override;
    void deleteRow(qint32 key) override;
    // Both fetches share this; it finishes the query and loads the rows.
    void loadFrom(SqlQuery &query);

    // This is declared before the statements so that it is already set when the constructor
    // dereferences it to prepare them.
    std::shared_ptr<Database> m_database;
    SqlQuery m_byName;
    SqlQuery m_byKey;
    SqlQuery m_insert;
    SqlQuery m_update;
    SqlQuery m_delete;
};
