#pragma once

#include <QString>

// Points the LIS settings of the current database at a serial device, with the header names a
// host on its far end expects, and the link's diagnostics on.
void PointLISSettingsAt(const QString &device, qint32 baudRate, const QString &password);
