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
