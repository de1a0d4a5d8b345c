/*
 * Sends each registry read and write to one SettingsStore for the settings folder, which also
 * reports the last failure.
 */
#include "platform/services/IniRegistry.h"

#include "platform/files/AppPaths.h"
#include "platform/services/SettingsStore.h"

// The folder is taken once, when the object is made.
IniRegistry::IniRegistry() : m_store(SettingsStore::forFolder(AppPaths::settingsDir())) {}

QString IniRegistry::GetSetting(const QString &sSection, const QString &sKey) const
{
    return m_store->value(sSection, sKey);
}

void IniRegistry::SaveSetting(const QString &sSection, const QString &sKey, const QString &sValue)
{
    m_store->setValue(sSection, sKey, sValue);
}

QString IniRegistry::LastError() const
{
    return m_store->lastError();
}
