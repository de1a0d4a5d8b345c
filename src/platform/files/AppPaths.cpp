/*
 * Each folder comes from its environment variable when that is set, else from a default, and every
 * default is computed even when the variable wins.
 */
#include "platform/files/AppPaths.h"

#include <QStandardPaths>

namespace {

QString fromEnvironment(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // A variable set to an empty string counts as unset.
    return value.isEmpty() ? fallback : value;
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location) + QStringLiteral("/TESSARYN");
}

} // namespace

namespace AppPaths {

QString settingsDir()
{
    return fromEnvironment("TESSARYN_SETTINGS_DIR",
                           userFolder(QStandardPaths::GenericConfigLocation));
}

QString dataDir()
{
    return fromEnvironment("TESSARYN_DATA_DIR", userFolder(QStandardPaths::GenericDataLocation));
}

QString resourceDir()
{
    return fromEnvironment("TESSARYN_RESOURCES", QStringLiteral(TESSARYN_RESOURCE_DIR));
}

} // namespace AppPaths
