#pragma once

#include <QList>
#include <QPointer>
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
// While a box of the program waits in front of every screen without being a screen's own
// question (where a printout went), the screens are held: those enabled now, but the error
// screens, are disabled, so that they look as they act, and enabled again when this ends. A
// screen that was disabled before stays so.
class ScreensHeld
{
public:
    ScreensHeld();
    ~ScreensHeld();
    ScreensHeld(const ScreensHeld &) = delete;
    ScreensHeld &operator=(const ScreensHeld &) = delete;

private:
    QList<QPointer<Form>> m_held;
};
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
