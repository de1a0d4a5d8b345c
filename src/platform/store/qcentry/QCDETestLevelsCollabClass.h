/*
 * Declares the edit record over a test's control levels, in which the use-for-QC flag is the only
 * value that can be set. Fetch loads the levels, SetUseForQC changes the row given by editable,
 * and Update passes to the base's Update, which writes through updateRow.
 */
#pragma once

#include "components/QCData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/qcentry/QCDERecordBase.h"
#include "platform/store/qcentry/QCDERows.h"

#include <memory>

class Database;

// Every control level of a test, of every control lot, for its use-for-automated-QC flag.
class QCDETestLevelsCollabClass final : public QCDEEditBase<QCDETestLevelsCollab, QCTestLevelRow>
{
public:
    explicit QCDETestLevelsCollabClass(std::shared_ptr<Database> database);

    void Fetch(qint32 lTestID) override;
    void SetUseForQC(bool bUseForQC) override { editable("UseForQC").useForQC = bUseForQC; }
    void Update() override { QCDEEditBase::Update(); }

private:
    void updateRow(const QCTestLevelRow &row) override;

    // Declared before the queries: members are built in declaration order, and the queries'
    // constructors dereference m_database.
    std::shared_ptr<Database> m_database;
    SqlQuery m_byTest;
    SqlQuery m_update;
};
