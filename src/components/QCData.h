#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "components/RecordNavigation.h"
#include "components/StoreErrors.h"

// The QC definitions: control lots, the tests each lot controls (links), the levels of a link
// with their targets and limits, the tests, and each test's automated-QC rule. Where the
// original fetched with a where-text ("Ctl_Name = '...' AND Ctl_Active = TRUE"), each Fetch
// takes the values it selects by, and the store binds them.
//
// Every record object steps through the rows of its last Fetch (RecordNavigation.h).
// Reading a property without a current row raises; the editable objects write property values
// into the current row, and Update() stores it. A write the store refuses raises
// StoreError::Refused.
class QCDERecordset : public RecordNavigation
{
public:
    // The number a refused write raises.
    static constexpr qint32 WriteRefused = StoreError::Refused;

    virtual void Open() = 0;
    // False when there is no row.
    virtual bool MoveLast() = 0;
    virtual void Close() = 0;
};

// AddNew makes a pending row current; Update stores the current row (the pending one becomes
// a stored row, still current, with its key readable) and CancelUpdate drops a pending row.
// Delete removes the current row with what belongs to it.
class QCDEEditableRecordset : public QCDERecordset
{
public:
    virtual void AddNew() = 0;
    virtual void Update() = 0;
    virtual void CancelUpdate() = 0;
    virtual void Delete() = 0;
};

// The names of the active control lots, each once, in order of the name.
class QCDEControlNamesCollab : public QCDERecordset
{
public:
    virtual void FetchActive() = 0;
    virtual QString ControlName() = 0;
};

// The control lots. A new lot is active and has no lot number until one is written.
class QCDEControlsCollab : public QCDEEditableRecordset
{
public:
    // The active lots of that name.
    virtual void FetchActiveLots(const QString &sControlName) = 0;
    virtual void FetchLot(qint32 lControlID) = 0;
    virtual qint32 ControlID() = 0;
    virtual QString ControlName() = 0;
    virtual void SetControlName(const QString &sName) = 0;
    virtual QString Source() = 0;
    virtual void SetSource(const QString &sSource) = 0;
    virtual QString LotNum() = 0;
    virtual void SetLotNum(const QString &sLotNum) = 0;
    // An invalid date when none is stored.
    virtual QDate Expiration() = 0;
    virtual void SetExpiration(const QDate &dExpiration) = 0;
    virtual bool Active() = 0;
    virtual void SetActive(bool bActive) = 0;
};

// The links between control lots and the tests they control.
class QCDETestsControlsCollab : public QCDEEditableRecordset
{
public:
    // The links of the control lot, in the order they were made. True when it could be read
    // (also when there is no link).
    virtual bool Fetch(qint32 lControlsID) = 0;
    virtual void FetchLink(qint32 lTestsControlsID) = 0;
    // The link, only when it belongs to that lot.
    virtual void FetchLinkOfLot(qint32 lControlsID, qint32 lTestsControlsID) = 0;
    virtual qint32 TestsControlsID() = 0;
    virtual qint32 TestID() = 0;
    virtual void SetTestID(qint32 lTestID) = 0;
    virtual qint32 ControlID() = 0;
    virtual void SetControlID(qint32 lControlID) = 0;
};

// The levels of a link with their targets; values are in the test's storage units. A link
// holds at most four levels, numbered 1 to 9.
class QCDELevelsCollab : public QCDEEditableRecordset
{
public:
    // The levels of the link in order of their number.
    virtual void FetchOfLink(qint32 lTestsControlsID) = 0;
    virtual qint32 LevelID() = 0;
    virtual qint32 TestsControlsID() = 0;
    virtual void SetTestsControlsID(qint32 lTestsControlsID) = 0;
    virtual qint32 LevelNum() = 0;
    virtual void SetLevelNum(qint32 lLevelNum) = 0;
    virtual double Mean() = 0;
    virtual void SetMean(double dMean) = 0;
    virtual double SD() = 0;
    virtual void SetSD(double dSD) = 0;
    virtual double LowLimit() = 0;
    virtual void SetLowLimit(double dLowLimit) = 0;
    virtual double HighLimit() = 0;
    virtual void SetHighLimit(double dHighLimit) = 0;
    virtual double SDMultiplier() = 0;
    virtual void SetSDMultiplier(double dSDMultiplier) = 0;
    virtual bool UseForQC() = 0;
    virtual void SetUseForQC(bool bUseForQC) = 0;
};

// The tests.
class QCDETestsCollab : public QCDERecordset
{
public:
    // Selects the test with that id (none when there is no such test); True when it could be
    // read.
    virtual bool Fetch(qint32 lTestsID) = 0;
    // Every test, in order of its key.
    virtual void FetchAll() = 0;
    virtual qint32 TestID() = 0;
    // The test's code ("TSH").
    virtual QString TestName() = 0;
    // The reporting units' text.
    virtual QString Units() = 0;
    // Reporting units per storage unit; 0 when the two are the same.
    virtual double UnitFactor() = 0;
    // How many decimals the test's values are shown with.
    virtual qint32 Decimals() = 0;
    // Whether the test's control levels may be used for automated QC.
    virtual bool QCAllowed() = 0;
};

// Each test's automated-QC rule: the scheme (0 none, 1 single rule, 2 multi-rule, 3 multi-rule
// with the mean rule over whole runs) and the number of controls per run (2, 3, 4 or 6).
class QCDERulesCollab : public QCDERecordset
{
public:
    virtual void FetchAll() = 0;
    virtual void Fetch(qint32 lTestID) = 0;
    virtual qint32 TestID() = 0;
    virtual QString TestName() = 0;
    // Kinds 0, 8 and 9 take no automated QC.
    virtual qint16 AssayType() = 0;
    virtual qint32 QCRule() = 0;
    virtual void SetQCRule(qint32 lQCRule) = 0;
    virtual qint32 NumControls() = 0;
    virtual void SetNumControls(qint32 lNumControls) = 0;
    // 2 a scheme chosen, 0 none.
    virtual void SetQCState(qint32 lQCState) = 0;
    virtual void Update() = 0;
};

// Every control level of a test, of every lot, for its use-for-automated-QC flag.
class QCDETestLevelsCollab : public QCDERecordset
{
public:
    virtual void Fetch(qint32 lTestID) = 0;
    virtual void SetUseForQC(bool bUseForQC) = 0;
    virtual void Update() = 0;
};

// The control limits of a level: the mean less and plus the SD multiplier times the SD.
class QCDELimitsCollab
{
public:
    virtual ~QCDELimitsCollab() = default;
    virtual double CalcLowLimit(double dMean, double dSD, double dSDMultiplier) = 0;
    virtual double CalcHighLimit(double dMean, double dSD, double dSDMultiplier) = 0;
    virtual void Close() = 0;
};

// One transaction over the writes of lots, links, levels and rules; never nested. Writes
// outside it are stored at once. Destroyed while open, it rolls back, and a commit that fails
// rolls back too: whatever ends a write half way leaves nothing and no transaction open.
class QCDETransaction
{
public:
    virtual ~QCDETransaction() = default;
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
};

// The QC data component's factory: each Get gives a new object on the program's database. The
// session end tells it that the session is over.
class QCDECollabFactory
{
public:
    virtual ~QCDECollabFactory() = default;
    virtual void OnShutDown() = 0;
    virtual std::shared_ptr<QCDELimitsCollab> GetLimitsCollab() = 0;
    virtual std::shared_ptr<QCDEControlsCollab> GetControlsCollab() = 0;
    virtual std::shared_ptr<QCDEControlNamesCollab> GetControlNamesCollab() = 0;
    virtual std::shared_ptr<QCDELevelsCollab> GetLevelsCollab() = 0;
    virtual std::shared_ptr<QCDERulesCollab> GetRulesCollab() = 0;
    virtual std::shared_ptr<QCDETestsControlsCollab> GetTestsControlsCollab() = 0;
    virtual std::shared_ptr<QCDETransaction> GetTransaction() = 0;
    virtual std::shared_ptr<QCDETestsCollab> GetTestsCollab() = 0;
    virtual std::shared_ptr<QCDETestLevelsCollab> GetTestLevelsCollab() = 0;
};
