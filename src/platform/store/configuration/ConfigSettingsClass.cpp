/*
 * Forwards each settings method to the bound configuration record, so every call raises NotOpen
 * while the object is unbound or after its recordset closes. Only SetLanguage checks its value.
 */
#include "platform/store/configuration/ConfigSettingsClass.h"

#include "platform/store/StoreError.h"
#include "platform/store/configuration/ConfigRecord.h"

void ConfigSettingsClass::Attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets)
{
    m_binding.attach(objRecordsets);
}

void ConfigSettingsClass::Close()
{
    m_binding.close();
}

qint32 ConfigSettingsClass::Language() const
{
    return m_binding.record().language;
}

void ConfigSettingsClass::SetLanguage(qint32 nLanguage)
{
    // The record is fetched before the range check, so an unbound object raises NotOpen even for
    // an out-of-range language.
    ConfigRecord &values = m_binding.record();
    // Both bounds are inclusive. FirstLanguage and LastLanguage are accepted, while FirstLanguage
    // - 1 and LastLanguage + 1 raise Refused and leave the stored language as it was.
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
    return m_binding.record().softwareVersion;
}

void ConfigSettingsClass::SetSoftwareVersion(const QString &sSoftwareVersion)
{
    m_binding.record().softwareVersion = sSoftwareVersion;
}

QString ConfigSettingsClass::LabName() const
{
    return m_binding.record().labName;
}

void ConfigSettingsClass::SetLabName(const QString &sLabName)
{
    m_binding.record().labName = sLabName;
}

QString ConfigSettingsClass::InstrumentNumber() const
{
    return m_binding.record().instrumentNumber;
}

void ConfigSettingsClass::SetInstrumentNumber(const QString &sInstrumentNumber)
{
    m_binding.record().instrumentNumber = sInstrumentNumber;
}
