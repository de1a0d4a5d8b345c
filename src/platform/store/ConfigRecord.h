#pragma once

#include <QString>
#include <QtGlobal>

// The configuration record: the one row of the configuration table.
struct ConfigRecord
{
    qint32 language = 0;
    QString softwareVersion;
    QString labName;
    QString instrumentNumber;
};
