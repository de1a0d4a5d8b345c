/*
 * Declares the QC level record object. It fetches by link and has a getter and setter for each
 * field, working over the pending, changed or current row. Update stores the row and Delete
 * removes it through the three private statements. LevelID is read-only because the insert
 * supplies the key.
 */
#pragma once

#include "components/QCData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/qcentry/QCDERecordBase.h"
#include "platform/store/qcentry/QCDERows.h"

#include <memory>

class Database;

// The levels of test-control links with their targets and limits.
class QCDELevelsCollabClass final : public QCDERecordBase<QCDELevelsCollab, QCLevelRow>
{
public:
    explicit QCDELevelsCollabClass(std::shared_ptr<Database> database);

    void FetchOfLink(qint32 lTestsControlsID) override;
    qint32 LevelID() override { return shown("LevelID").id; }
    // A level started with AddNew has link 0 from QCLevelRow, so SetTestsControlsID must be called
    // before Update to tie it to a link.
    qint32 TestsControlsID() override { return shown("TestsControlsID").linkId; }
    void SetTestsControlsID(qint32 lTestsControlsID) override
    {
        editable("TestsControlsID").linkId = lTestsControlsID;
    }
    qint32 LevelNum() override { return shown("LevelNum").levelNum; }
    void SetLevelNum(qint32 lLevelNum) override { editable("LevelNum").levelNum = lLevelNum; }
    double Mean() override { return shown("Mean").mean; }
    void SetMean(double dMean) override { editable("Mean").mean = dMean; }
    double SD() override { return shown("SD").sd; }
    void SetSD(double dSD) override { editable("SD").sd = dSD; }
    // The limits are stored as they are set; these setters do not work them out from the mean, SD
    // and multiplier.
    double LowLimit() override { return shown("LowLimit").lowLimit; }
    void SetLowLimit(double dLowLimit) override { editable("LowLimit").lowLimit = dLowLimit; }
    double HighLimit() override { return shown("HighLimit").highLimit; }
    void SetHighLimit(double dHighLimit) override { editable("HighLimit").highLimit = dHighLimit; }
    double SDMultiplier() override { return shown("SDMultiplier").sdMultiplier; }
    void SetSDMultiplier(double dSDMultiplier) override
    {
        editable("SDMultiplier").sdMultiplier = dSDMultiplier;
    }
    // A new level starts with this flag false, from QCLevelRow.
    bool UseForQC() override { return shown("UseForQC").useForQC; }
    void SetUseForQC(bool bUseForQC) override { editable("UseForQC").useForQC = bUseForQC; }

private:
    qint32 insertRow(const QCLevelRow &row) override;
    void updateRow(const QCLevelRow &row) override;
    void deleteRow(qint32 key) override;

    // This is declared before the statements so that it is already set when the constructor
    // dereferences it to prepare them.
    std::shared_ptr<Database> m_database;
    SqlQuery m_byLink;
    SqlQuery m_insert;
    SqlQuery m_update;
    SqlQuery m_delete;
};
