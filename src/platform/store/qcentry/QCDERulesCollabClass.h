/*
 * Declares the QC rule record object. It builds on the edit base alone, so it has no AddNew or
 * Delete. TestID, TestName and AssayType have no setters because the update never writes them, and
 * QCState can be set but has no getter here.
 */
#pragma once

#include "components/QCData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/qcentry/QCDERecordBase.h"
#include "platform/store/qcentry/QCDERows.h"

#include <memory>

class Database;

// The automated-QC rule record of each test, with the test's name.
class QCDERulesCollabClass final : public QCDEEditBase<QCDERulesCollab, QCRuleRow>
{
public:
    explicit QCDERulesCollabClass(std::shared_ptr<Database> database);

    void FetchAll() override;
    void Fetch(qint32 lTestID) override;
    qint32 TestID() override { return shown("TestID").testId; }
    QString TestName() override { return shown("TestName").testName; }
    qint16 AssayType() override { return shown("AssayType").assayType; }
    qint32 QCRule() override { return shown("QCRule").qcRule; }
    void SetQCRule(qint32 lQCRule) override { editable("QCRule").qcRule = lQCRule; }
    qint32 NumControls() override { return shown("NumControls").numControls; }
    void SetNumControls(qint32 lNumControls) override
    {
        editable("NumControls").numControls = lNumControls;
    }
    void SetQCState(qint32 lQCState) override { editable("QCState").qcState = lQCState; }
    // Forwards to the edit base, which stores the changed copy and writes it back into the fetched
    // rows. With no changes it does nothing.
    void Update() override { QCDEEditBase::Update(); }

private:
    void updateRow(const QCRuleRow &row) override;
    void loadFrom(SqlQuery &query);

    std::shared_ptr<Database> m_database;
    SqlQuery m_all;
    SqlQuery m_byTest;
    SqlQuery m_update;
};
