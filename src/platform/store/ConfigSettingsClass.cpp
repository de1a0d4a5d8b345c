/*
 * Reads and writes the language, software version, lab name and instrument number in the
 * configuration record of an attached recordset. Attach must come after the configuration wrapper
 * has opened that recordset. Until then, and after Close, every accessor raises NotOpen through
 * record(). The setters change only the record held by the recordset; calling update on the
 * recordset is left to the wrapper's Update.
 */
#include "platform/store/ConfigSettingsClass.h"

#include "platform/store/ConfigRecordset.h"
#include "platform/store/RecordsetCollection.h"
#include "platform/store/StoreError.h"

void ConfigSettingsClass::Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets)
{
    // A collection of any other type makes the cast null and raises the same NotOpen as a
    // recordset that is not open.
    const auto recordsets = std::dynamic_pointer_cast<RecordsetCollection>(objRecordsets);
    auto recordset =
        recordsets ? recordsets->find<ConfigRecordset>(ConfigRecordsetNumber) : nullptr;
    if (!recordset)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("The configuration record (recordset %1) is not open.")
                              .arg(ConfigRecordsetNumber));
    m_recordset = std::move(recordset);
}

void ConfigSettingsClass::Close()
{
    m_recordset.reset();
}

qint32 ConfigSettingsClass::Language() const
{
    return record().language;
}

void ConfigSettingsClass::SetLanguage(qint32 nLanguage)
{
    // The record is fetched before the range check, so an unattached object raises NotOpen even
    // for an index out of range.
    ConfigRecord &values = record();
    if (nLanguage < FirstLanguage || nLanguage > LastLanguage)
        StoreError::Raise(StoreError::Refused,
                          QStringLiteral("%1 is not a language index (%2 to %3).")
                              .arg(nLanguage)
                              .arg(FirstLanguage)
                              .arg(LastLanguage));
    values.language = nLanguage;
}

QString ConfigSettingsClass::SoftwareVersion() const
{
    return record().softwareVersion;
}

void ConfigSettingsClass::SetSoftwareVersion(const QString &sSoftwareVersion)
{
    record().softwareVersion = sSoftwareVersion;
}

QString ConfigSettingsClass::LabName() const
{
    return record().labName;
}

void ConfigSettingsClass::SetLabName(const QString &sLabName)
{
    record().labName = sLabName;
}

QString ConfigSettingsClass::InstrumentNumber() const
{
    return record().instrumentNumber;
}

void ConfigSettingsClass::SetInstrumentNumber(const QString &sInstrumentNumber)
{
    record().instrumentNumber = sInstrumentNumber;
}

ConfigRecord &ConfigSettingsClass::record() const
{
    if (!m_recordset)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("The configuration settings are not attached."));
    return m_recordset->record();
}
