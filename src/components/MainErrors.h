#pragma once

#include <QtGlobal>

// The program's own error and event numbers; the session's start and end events mark the
// sessions in the session event store.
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
// A run-time error that a screen's handler reported: the screen's work was left where it
// failed and the session goes on; the addition names the run-time number and the trail.
inline constexpr qint32 ScreenRunTimeError = static_cast<qint32>(0x80047785u);
// The export program reported a fatal error and was closed.
inline constexpr qint32 ExportFatalError = static_cast<qint32>(0x80047D0Cu);
} // namespace MainError
