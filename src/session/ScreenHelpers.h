#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <functional>

class Form;

// What every screen shares: fonts and colours by language and mode, enabling the screens
// around a dialog, waits, drives and text files.
void SetFontCharset(Form &objForm);
void ApplyModeColors();
void EnableForms(bool bEnable);
// The platform's timer: seconds since midnight, with the fraction.
double SecondsSinceMidnight();
void WaitSeconds(qint16 nSeconds);
// The same wait on another clock giving the seconds since midnight.
void WaitSeconds(qint16 nSeconds, const std::function<double()> &secondsSinceMidnight);
qint32 GetDisplayColor(qint32 lColor, bool bForeground);
QString DriveFromUnitMask(qint32 lUnitMask);
QString GetSoftwareVersion();
bool RemovableDrivePresent();
bool BringWindowToFront(Form &objForm);
QVector<QStringList> ImportDelimitedFile(const QString &sFilePath, const QString &sDelimiter);
QString ReadTextFile(const QString &sFilePath);
