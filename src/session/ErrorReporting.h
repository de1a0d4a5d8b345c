#pragma once

#include <QString>
#include <QtGlobal>

// The program's own error and event numbers.
namespace MainError {
inline constexpr qint32 SessionStartedStandard = static_cast<qint32>(0x80047765u);
inline constexpr qint32 SessionStartedKestrin = static_cast<qint32>(0x80047766u);
inline constexpr qint32 SessionEnded = static_cast<qint32>(0x80047767u);
inline constexpr qint32 RecoveryStart = static_cast<qint32>(0x8004776Au);
inline constexpr qint32 FileListMissing = static_cast<qint32>(0x8004777Cu);
inline constexpr qint32 ListedFileMissing = static_cast<qint32>(0x8004777Eu);
inline constexpr qint32 NoConfigFile = static_cast<qint32>(0x8004777Fu);
inline constexpr qint32 SeveralConfigFiles = static_cast<qint32>(0x80047780u);
inline constexpr qint32 SettingAOutOfRange = static_cast<qint32>(0x80047781u);
inline constexpr qint32 SettingBOutOfRange = static_cast<qint32>(0x80047782u);
inline constexpr qint32 NoDataLines = static_cast<qint32>(0x80047783u);
// A setting the session needs is empty, not a number or not one of its values; the report's
// addition names it.
inline constexpr qint32 InvalidSetting = static_cast<qint32>(0x80047784u);
} // namespace MainError

// The event ReportError publishes on channel 1, which the error monitor subscribes to.
inline constexpr qint32 ErrorReportEvent = 0;

// Publishes an error or event to the error monitor on channel 1; before the monitor's channel
// exists (or after it is gone) the report goes to the event log.
void ReportError(qint32 lNumber, const QString &sSource, const QString &sAddition);

// Reports a notable event as ReportError does; outside a session the event log entry keeps the
// addition, which names what the event concerns.
void ReportEvent(qint32 lNumber, const QString &sSource, const QString &sAddition);

// Sends a ComError that escapes a screen's handler, caught where Qt dispatches into the program,
// to ReportError as an error of that screen (its trail ends with the screen and what ran), so
// the program goes on.
void ReportErrorsThatEscapeHandlers();
