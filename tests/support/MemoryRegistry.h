/*
 * Keeps settings in a hash under the section and key joined by a slash and lowercased, so lookups
 * ignore case; an unsaved setting reads as an empty string, and LastError is always empty.
 */
#pragma once

#include "components/Registry.h"

#include <QHash>

// The settings store kept in memory, for tests that link no settings file.
class MemoryRegistry final : public Registry
{
public:
    QString GetSetting(const QString &sSection, const QString &sKey) const override
    {
        return m_values.value(Key(sSection, sKey));
    }
    void SaveSetting(const QString &sSection, const QString &sKey, const QString &sValue) override
    {
        m_values.insert(Key(sSection, sKey), sValue);
    }
    QString LastError() const override { return {}; }

private:
    static QString Key(const QString &sSection, const QString &sKey)
    {
        // For example, section "Printer" and key "Name" both land under "printer/name".
        return (sSection + QLatin1Char('/') + sKey).toLower();
    }

    QHash<QString, QString> m_values;
};
