#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// The configuration data: a data-access wrapper that opens numbered recordsets and the record
// objects bound to them. Recordset 20 is the configuration record, a single row.

inline constexpr qint32 ConfigRecordsetNumber = 20;
// The recordsets of rows: the patient-entry labels, the tests, the reference ranges of one test,
// the ratio definitions and the candidate operand tests of one ratio definition.
inline constexpr qint32 EntryLabelRecordsetNumber = 100;
inline constexpr qint32 TestRecordsetNumber = 35;
inline constexpr qint32 TestRangeRecordsetNumber = 71;
inline constexpr qint32 RatioDefRecordsetNumber = 114;
inline constexpr qint32 RatioTestRecordsetNumber = 115;

// The language indices the configuration record holds: 0 English ... 9 Russian.
inline constexpr qint32 FirstLanguage = 0;
inline constexpr qint32 LastLanguage = 9;

// The recordsets a wrapper has opened, as handed to a record object's Attach. Only the store
// looks inside.
class ConfigRecordsets
{
public:
    virtual ~ConfigRecordsets() = default;
};

class ConfigDAWrapper
{
public:
    virtual ~ConfigDAWrapper() = default;

    // Opens recordset lRecordset and reads it. Where the original passed a where-text, every
    // caller passed an empty one: the recordsets of this wrapper are always opened whole.
    virtual void Open(qint32 lRecordset) = 0;
    // The recordsets opened so far, for the Attach of the record objects.
    virtual std::shared_ptr<ConfigRecordsets> Recordsets() = 0;
    // Reads the recordset again; values assigned and not written are lost.
    virtual void Requery(qint32 lRecordset) = 0;
    // Writes the values assigned through the record objects bound to the recordset; for a
    // recordset of rows, the current row (a row made by AddNew is inserted).
    virtual void Update(qint32 lRecordset) = 0;

    // Stepping through a recordset of rows (EOF is a macro of the C library, hence Eof()). The
    // record objects bound to it show the current row.
    virtual void MoveFirst(qint32 lRecordset) = 0;
    virtual void MoveNext(qint32 lRecordset) = 0;
    virtual bool Eof(qint32 lRecordset) = 0;
    // A new current row with default values, written by the next Update.
    virtual void AddNew(qint32 lRecordset) = 0;
    // Deletes the current row from the database; the row after it becomes current.
    virtual void Delete(qint32 lRecordset) = 0;

    // Typed criteria in place of the where-texts: each positions or re-selects its recordset.
    // Recordset 35 on the test with that key or that exact name; true when found.
    virtual bool FindTest(qint32 lTestID) = 0;
    virtual bool FindTestByName(const QString &sTestName) = 0;
    // Recordset 71: the ranges of one test in range-number order.
    virtual void RequeryTestRanges(qint32 lTestID) = 0;
    // Recordset 114: the listed (visible) definitions by key, or the one definition with that
    // key; true when a row was found.
    virtual bool RequeryVisibleRatioDefs() = 0;
    virtual bool RequeryRatioDef(qint32 lRatioDefID) = 0;
    // Recordset 115: the candidate tests of one definition.
    virtual void RequeryRatioTests(qint32 lRatioDefID) = 0;

    // A save that writes several rows: everything between BeginTrans and CommitTrans is
    // written together or not at all. RollbackTrans drops the writes and reads every open
    // recordset again, so no value that was not stored stays in a record object.
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    // Closes every recordset; record objects bound to them can no longer be read.
    virtual void Close() = 0;
};

// The general settings of the configuration record (recordset 20).
class ConfigSettings
{
public:
    virtual ~ConfigSettings() = default;

    // Binds to the configuration record among objRecordsets; recordset 20 must be open.
    virtual void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;

    // The language index, FirstLanguage to LastLanguage; another value is refused.
    virtual qint32 Language() const = 0;
    virtual void SetLanguage(qint32 nLanguage) = 0;
    virtual QString SoftwareVersion() const = 0;
    virtual void SetSoftwareVersion(const QString &sSoftwareVersion) = 0;
    // The laboratory and the instrument as the printouts name them; empty until set.
    virtual QString LabName() const = 0;
    virtual void SetLabName(const QString &sLabName) = 0;
    virtual QString InstrumentNumber() const = 0;
    virtual void SetInstrumentNumber(const QString &sInstrumentNumber) = 0;
    // The display date format, 1 to 3.
    virtual qint32 DateFormat() const = 0;
    virtual void SetDateFormat(qint32 lDateFormat) = 0;
    // The display time format, 1 or 2.
    virtual qint32 TimeFormat() const = 0;
    virtual void SetTimeFormat(qint32 lTimeFormat) = 0;
    // 1 "1,234.56", 2 "1.234,56".
    virtual qint32 NumberFormat() const = 0;
    virtual void SetNumberFormat(qint32 lNumberFormat) = 0;
    virtual bool Sounds() const = 0;
    virtual void SetSounds(bool bSounds) = 0;
    // The results printed as they come in.
    virtual bool AutoPrintAdjustors() const = 0;
    virtual void SetAutoPrintAdjustors(bool bAutoPrintAdjustors) = 0;
    virtual bool AutoPrintControls() const = 0;
    virtual void SetAutoPrintControls(bool bAutoPrintControls) = 0;
    virtual bool AutoPrintPatients() const = 0;
    virtual void SetAutoPrintPatients(bool bAutoPrintPatients) = 0;
    virtual bool AutoPrintVerifiers() const = 0;
    virtual void SetAutoPrintVerifiers(bool bAutoPrintVerifiers) = 0;
    virtual bool AutoPrintQC() const = 0;
    virtual void SetAutoPrintQC(bool bAutoPrintQC) = 0;
    // Statistics on the reports.
    virtual bool ReportMean() const = 0;
    virtual void SetReportMean(bool bReportMean) = 0;
    virtual bool ReportCV() const = 0;
    virtual void SetReportCV(bool bReportCV) = 0;
    // 0 short, 1 long (the long patient report).
    virtual qint16 ReportFormat() const = 0;
    virtual void SetReportFormat(qint16 nReportFormat) = 0;
    // Minutes.
    virtual qint16 MaxPrintInterval() const = 0;
    virtual void SetMaxPrintInterval(qint16 nMaxPrintInterval) = 0;
    // Qualitative infectious-disease results without their ratio.
    virtual bool QualitativeOnly() const = 0;
    virtual void SetQualitativeOnly(bool bQualitativeOnly) = 0;
    // Defaults of the worklist entry screen.
    virtual bool AutoIncrement() const = 0;
    virtual void SetAutoIncrement(bool bAutoIncrement) = 0;
    virtual bool SkipName() const = 0;
    virtual void SetSkipName(bool bSkipName) = 0;
    virtual bool SkipDemographics() const = 0;
    virtual void SetSkipDemographics(bool bSkipDemographics) = 0;
    // The maker's settings.
    virtual bool TestMode() const = 0;
    virtual void SetTestMode(bool bTestMode) = 0;
    virtual bool KrovelMode() const = 0;
    virtual void SetKrovelMode(bool bKrovelMode) = 0;
    virtual bool DisplayAdjustorResults() const = 0;
    virtual void SetDisplayAdjustorResults(bool bDisplayAdjustorResults) = 0;
    virtual bool AutoSendAdjustors() const = 0;
    virtual void SetAutoSendAdjustors(bool bAutoSendAdjustors) = 0;
    virtual bool DisplayVerifierResults() const = 0;
    virtual void SetDisplayVerifierResults(bool bDisplayVerifierResults) = 0;
    virtual bool AutoSendVerifiers() const = 0;
    virtual void SetAutoSendVerifiers(bool bAutoSendVerifiers) = 0;
};

// The settings of the link to the laboratory's information system, in the configuration record
// (recordset 20, as ConfigSettings). The LIS link reads them at its start; the settings screen
// edits them.
class ConfigLISSettings
{
public:
    // The rates the link can run at; 0 means none chosen (the link stays closed).
    static constexpr qint32 BaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

    virtual ~ConfigLISSettings() = default;

    // Binds to the configuration record among objRecordsets; recordset 20 must be open.
    virtual void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;

    // Host query mode: 0 none, 1 uni-directional, 2 bi-directional, 3 bi-directional with host
    // query; another value is refused.
    virtual qint16 LISMode() const = 0;
    virtual void SetLISMode(qint16 nLISMode) = 0;
    // Sent to the host in every message header: the host checks it, so it is kept as typed.
    virtual QString Password() const = 0;
    virtual void SetPassword(const QString &sPassword) = 0;
    virtual QString ReceiverID() const = 0;
    virtual void SetReceiverID(const QString &sReceiverID) = 0;
    virtual QString SenderID() const = 0;
    virtual void SetSenderID(const QString &sSenderID) = 0;
    // 0 or one of BaudRates; another value is refused.
    virtual qint32 BaudRate() const = 0;
    virtual void SetBaudRate(qint32 lBaudRate) = 0;
    // Parity letter, data bits, stop bits, as "N81".
    virtual QString COMParameters() const = 0;
    virtual void SetCOMParameters(const QString &sCOMParameters) = 0;
    // The serial device the host is on, as "/dev/ttyS0"; empty when none.
    virtual QString SerialPort() const = 0;
    virtual void SetSerialPort(const QString &sSerialPort) = 0;
    // Every frame in and out is logged while this is on.
    virtual bool Diagnostics() const = 0;
    virtual void SetDiagnostics(bool bDiagnostics) = 0;
    // What the LIS screen lists.
    virtual bool DisplayPatients() const = 0;
    virtual void SetDisplayPatients(bool bDisplayPatients) = 0;
    virtual bool DisplayControls() const = 0;
    virtual void SetDisplayControls(bool bDisplayControls) = 0;
    virtual bool HideSent() const = 0;
    virtual void SetHideSent(bool bHideSent) = 0;
    // What is sent without the operator asking, and which patient results go with it.
    virtual bool AutoSendPatients() const = 0;
    virtual void SetAutoSendPatients(bool bAutoSendPatients) = 0;
    virtual bool InvalidAdjustment() const = 0;
    virtual void SetInvalidAdjustment(bool bInvalidAdjustment) = 0;
    virtual bool InvalidControls() const = 0;
    virtual void SetInvalidControls(bool bInvalidControls) = 0;
    virtual bool AutoSendControls() const = 0;
    virtual void SetAutoSendControls(bool bAutoSendControls) = 0;
    // Forms of qualitative infectious-disease results: True the qualitative form only, False the
    // ratio (SendMode, DisplayMode) or concentration (HepSendMode, HepDisplayMode) form.
    virtual bool SendMode() const = 0;
    virtual void SetSendMode(bool bSendMode) = 0;
    virtual bool DisplayMode() const = 0;
    virtual void SetDisplayMode(bool bDisplayMode) = 0;
    virtual bool HepSendMode() const = 0;
    virtual void SetHepSendMode(bool bHepSendMode) = 0;
    virtual bool HepDisplayMode() const = 0;
    virtual void SetHepDisplayMode(bool bHepDisplayMode) = 0;
};

// The patient-entry labels (recordset 100): one row per field of the worklist entry screen.
class ConfigEntryLabel
{
public:
    virtual ~ConfigEntryLabel() = default;
    virtual void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    // 1 to 9, the field's place on the entry screen.
    virtual qint32 Position() const = 0;
    virtual QString Label() const = 0;
    virtual void SetLabel(const QString &sLabel) = 0;
};

// The tests (recordset 35).
class ConfigTest
{
public:
    virtual ~ConfigTest() = default;
    virtual void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    virtual qint32 TestID() const = 0;
    virtual QString TestName() const = 0;
    virtual qint16 AssayType() const = 0;
    virtual qint16 Decimals() const = 0;
    // Values are stored in the default unit and shown in the current one: shown = stored x
    // UnitFactor.
    virtual QString DefaultUnit() const = 0;
    virtual QString AlternateUnit() const = 0;
    virtual double AlternateUnitFactor() const = 0;
    virtual QString CurrentUnit() const = 0;
    virtual void SetCurrentUnit(const QString &sCurrentUnit) = 0;
    virtual double UnitFactor() const = 0;
    virtual void SetUnitFactor(double dUnitFactor) = 0;
    // 0 none, 2 two repetitive tests.
    virtual qint16 RepetitiveTests() const = 0;
    virtual void SetRepetitiveTests(qint16 nRepetitiveTests) = 0;
};

// The reference ranges of a test (recordset 71). A limit of -1 is no limit; the operators are
// 0 none, 1 <, 2 <=, 3 >, 4 >=.
class ConfigTestRange
{
public:
    virtual ~ConfigTestRange() = default;
    virtual void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    virtual qint32 TestID() const = 0;
    virtual void SetTestID(qint32 lTestID) = 0;
    // 1 to 7; range 1 is the test's main range.
    virtual qint16 RangeNum() const = 0;
    virtual void SetRangeNum(qint16 nRangeNum) = 0;
    virtual QString RangeName() const = 0;
    virtual void SetRangeName(const QString &sRangeName) = 0;
    virtual double LowLimit() const = 0;
    virtual void SetLowLimit(double dLowLimit) = 0;
    virtual double HighLimit() const = 0;
    virtual void SetHighLimit(double dHighLimit) = 0;
    virtual qint16 LowOperator() const = 0;
    virtual void SetLowOperator(qint16 nLowOperator) = 0;
    virtual qint16 HighOperator() const = 0;
    virtual void SetHighOperator(qint16 nHighOperator) = 0;
};

// The ratio definitions (recordset 114): test 1's result over test 2's, times 100.
class RatioDefConfig
{
public:
    virtual ~RatioDefConfig() = default;
    virtual void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    virtual qint32 RatioDefID() const = 0;
    virtual QString RatioName() const = 0;
    virtual qint32 Test1ID() const = 0;
    virtual void SetTest1ID(qint32 lTest1ID) = 0;
    virtual qint32 Test2ID() const = 0;
    virtual void SetTest2ID(qint32 lTest2ID) = 0;
    // 1 available (the instrument's results get the ratio), 0 not.
    virtual qint16 Available() const = 0;
    virtual void SetAvailable(qint16 nAvailable) = 0;
    virtual bool Editable() const = 0;
};

// The candidate operand tests of a ratio definition (recordset 115).
class RatioTest
{
public:
    virtual ~RatioTest() = default;
    virtual void Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets) = 0;
    virtual void Close() = 0;
    // 1 a candidate for test 1, 2 for test 2.
    virtual qint16 Operand() const = 0;
    virtual QString TestName() const = 0;
};
