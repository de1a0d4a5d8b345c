#pragma once

#include "components/LISLink.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

// The tables of the LIS screen's data-access wrapper, by their numbers.
namespace LISScreenTable {
inline constexpr qint32 Orders = 11;
inline constexpr qint32 Settings = 20;
inline constexpr qint32 Results = 80;
inline constexpr qint32 PatientSamples = 81;
inline constexpr qint32 ControlSamples = 82;
inline constexpr qint32 Tests = 83;
} // namespace LISScreenTable

// The results the LIS list shows: those not cleared from it, created strictly between start and
// end when both are set (either one null: no date limit), of the result types given (1 patient,
// 2 control, 3 adjustor, 4 verifier; none given: every type).
struct LISResultSelection
{
    QDateTime start;
    QDateTime end;
    QList<qint32> types;
};

// What the records of the wrapper attach to: the current row of each table. Only the store
// reads it.
class LISScreenRecordsets
{
public:
    virtual ~LISScreenRecordsets() = default;
};

// The results of the LIS list at once, for a list of thousands of them: read by row number
// rather than by stepping LISScreenResult through them. The numbers of every row are read with
// the list; a row's texts are read from the store when first asked for. What a wrapper handed
// out keeps its rows whatever the wrapper reads next.
class LISResultList
{
public:
    virtual ~LISResultList() = default;
    virtual qint32 Count() const = 0;
    // As LISScreenResult reads them, for the row from 0.
    virtual qint32 ResultType(qint32 row) const = 0;
    virtual qint32 ResultID(qint32 row) const = 0;
    virtual qint16 SampleCupNum(qint32 row) const = 0;
    virtual qint32 Dilution(qint32 row) const = 0;
    virtual qint32 SamplesID(qint32 row) const = 0;
    virtual qint32 Status(qint32 row) const = 0;
    virtual qint16 SentStatus(qint32 row) const = 0;
    virtual bool Tagged(qint32 row) const = 0;
    virtual QString AccessionNum(qint32 row) const = 0;
    virtual QString Result(qint32 row) const = 0;
    virtual QString Flags(qint32 row) const = 0;
    virtual QDateTime OrderRecd(qint32 row) const = 0;
    // The name of the result's test, and the patient's name (last name first) of a patient
    // result or the control's of a control result, "" for other results.
    virtual QString TestName(qint32 row) const = 0;
    virtual QString Name(qint32 row) const = 0;
    // The rows' tests numbered from 0 among the few of them, rows of one test name sharing one:
    // a number to sort by without the texts.
    virtual qint32 Tests() const = 0;
    virtual qint32 TestOf(qint32 row) const = 0;
    // Reads the texts of every row at once, for a walk over all of them.
    virtual void ReadTexts() const = 0;
};

// Data access of the LIS screen. The screen and the LIS components share one wrapper, so a
// table has one current row for all of them.
class LISScreenDAWrapper
{
public:
    virtual ~LISScreenDAWrapper() = default;
    virtual void Open(qint32 lTable) = 0;
    virtual std::shared_ptr<LISScreenRecordsets> Recordsets() = 0;
    // Each returns True when rows were found; the first is then current.
    virtual bool RequeryResults(const LISResultSelection &selection) = 0;
    // Every row of the results table as last requeried.
    virtual std::shared_ptr<const LISResultList> Results() = 0;
    // The host's orders that no result answers yet, in the order they came.
    virtual bool RequeryPendingOrders() = 0;
    // False when the table has no (further) row.
    virtual bool MoveFirst(qint32 lTable) = 0;
    virtual bool MoveNext(qint32 lTable) = 0;
    // Makes the row with that key current: the result (Res_ID), the test (Tests_ID) or the
    // sample (Samples_ID) of the patient or control tables; False when there is none.
    virtual bool Find(qint32 lKey, qint32 lTable) = 0;
    // Writes the current result's Tagged, or the settings' HideSent.
    virtual void Update(qint32 lTable) = 0;
    // Reads the table again from the store.
    virtual void Refresh(qint32 lTable) = 0;
    // Writes the tags of many results at once (as Update does for the current one).
    virtual void UpdateTags(const QList<qint32> &resultIDs, bool bTagged) = 0;
    // Takes the results off the LIS list (and untags them); returns how many were on it.
    virtual qint32 ClearFromList(const QList<qint32> &resultIDs) = 0;
    // Gives the pending orders that a stored result now answers (same accession, kind and
    // test) that result; returns how many were answered. The store answers them already as it
    // stores the results: what is left is an order the host sent after its result was stored. A
    // database another program holds locked raises StoreError::Locked at once instead of being
    // waited for, and the orders stay pending for the next try.
    virtual qint32 MatchOrders() = 0;
};

// The current row of the results (table 80).
class LISScreenResult
{
public:
    virtual ~LISScreenResult() = default;
    virtual void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    virtual qint32 ResultType() const = 0;
    virtual qint32 ResultID() const = 0;
    virtual qint16 SampleCupNum() const = 0;
    virtual QString AccessionNum() const = 0;
    virtual qint32 Dilution() const = 0;
    virtual qint32 TestID() const = 0;
    virtual qint32 SamplesID() const = 0;
    // The value as the operator reads it, in the configured number format; "" without one.
    virtual QString Result() const = 0;
    virtual qint32 Status() const = 0;
    virtual QString Flags() const = 0;
    // How many times the host acknowledged the result.
    virtual qint16 SentStatus() const = 0;
    // When the host's order for the result came; null when none did.
    virtual QDateTime OrderRecd() const = 0;
    virtual bool Tagged() const = 0;
    virtual void SetTagged(bool bTagged) = 0;
};

// The current row of the pending host orders (table 11).
class LISScreenLISTest
{
public:
    virtual ~LISScreenLISTest() = default;
    virtual void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    virtual QString AccessionNum() const = 0;
    // The patient as the host names him, last name first.
    virtual QString Name() const = 0;
    virtual QString TestName() const = 0;
};

// The current row of the tests (table 83).
class LISScreenTest
{
public:
    virtual ~LISScreenTest() = default;
    virtual void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    virtual QString TestName() const = 0;
};

// The current row of the patient samples (table 81).
class LISScreenPatientSample
{
public:
    virtual ~LISScreenPatientSample() = default;
    virtual void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    virtual QString PatientName() const = 0;
};

// The current row of the control samples (table 82).
class LISScreenControlSample
{
public:
    virtual ~LISScreenControlSample() = default;
    virtual void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    virtual QString ControlName() const = 0;
};

// The LIS screen's settings in the configuration record (table 20).
class LISScreenSettings
{
public:
    virtual ~LISScreenSettings() = default;
    virtual void Attach(const std::shared_ptr<LISScreenRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    // Which result types the list shows.
    virtual bool DisplayPatients() const = 0;
    virtual bool DisplayControls() const = 0;
    virtual bool DisplayAdjustorResults() const = 0;
    virtual bool DisplayVerifierResults() const = 0;
    // Results already sent are left off the list; written by Update(Settings).
    virtual bool HideSent() const = 0;
    virtual void SetHideSent(bool bHideSent) = 0;
};

// Sending, re-sending and clearing the results the operator tagged, and the switch that pauses
// the link. Counts are of the results the command took.
class LISSendCollab
{
public:
    virtual ~LISSendCollab() = default;
    virtual void Init(std::shared_ptr<LISScreenDAWrapper> objWrapper,
                      std::shared_ptr<LISScreenSettings> objSettings) = 0;
    virtual bool LISActive() const = 0;
    virtual void SetLISActive(bool bLISActive) = 0;
    // The link cannot take results now: it waits for the host's answer to a query.
    virtual bool Busy() const = 0;
    // The line of the link the results go by: when it is not open, what was handed waits.
    virtual LISLineState LineState() const = 0;
    // Hands the results never sent to the link.
    virtual qint16 Send(const QList<qint32> &resultIDs) = 0;
    // Hands every result to the link, sent before or not.
    virtual qint16 ReSend(const QList<qint32> &resultIDs) = 0;
    virtual qint16 Clear(const QList<qint32> &resultIDs) = 0;
    virtual bool HideSent() const = 0;
    virtual void SetHideSent(bool bHideSent) = 0;
};
