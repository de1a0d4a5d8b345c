#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

class Form;

// What every screen shares: fonts and colours by language and mode, enabling the screens
// around a dialog, waits, drives and text files.
void SetFontCharset(Form &objForm);
void ApplyModeColors();
void EnableForms(bool bEnable);
// The platform's timer: seconds since midnight, with the fraction.
double SecondsSinceMidnight();
// Waits while handling events, sleeping between them, until the seconds elapsed, rounded to
// whole seconds, reach nSeconds: WaitMilliseconds(nSeconds) on the monotonic clock, so neither
// midnight nor a change of the system time shortens or stretches it.
void WaitSeconds(qint16 nSeconds);
// n - 0.5 seconds for n of 1 or more, none otherwise.
qint64 WaitMilliseconds(qint16 nSeconds);
qint32 GetDisplayColor(qint32 lColor, bool bForeground);
QString DriveFromUnitMask(qint32 lUnitMask);
QString GetSoftwareVersion();
bool RemovableDrivePresent();
bool BringWindowToFront(Form &objForm);
QVector<QStringList> ImportDelimitedFile(const QString &sFilePath, const QString &sDelimiter);
QString ReadTextFile(const QString &sFilePath);
