#pragma once

#include <memory>

#include "components/Registry.h"

class SettingsStore;

// The registry over the INI file TESSARYN.ini in the settings folder (AppPaths::settingsDir()
// when the object is made). The file is read and written by IniDocument rather than QSettings:
// QSettings compares names case-sensitively here, and the store must never rewrite a file it
// could not read.
class IniRegistry : public Registry
{
public:
    IniRegistry();

    QString GetSetting(const QString &sSection, const QString &sKey) const override;
    void SaveSetting(const QString &sSection, const QString &sKey, const QString &sValue) override;
    QString LastError() const override;

private:
    std::shared_ptr<SettingsStore> m_store;
};
