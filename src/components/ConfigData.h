#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// The configuration data: a data-access wrapper that opens numbered recordsets and the record
// objects bound to them. Recordset 20 is the configuration record, a single row.

inline constexpr qint32 ConfigRecordsetNumber = 20;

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
    // Writes the values assigned through the record objects bound to the recordset.
    virtual void Update(qint32 lRecordset) = 0;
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
