#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <functional>
#include <memory>

class EventChannel;
class ErrorMonitor;
class FileTransfer;
class Form;
class Formatter;
class InstrumentController;
class InstrumentPort;
class InstrumentSystem;
class ReportManager;
class StringTable;
class frmLevel1Error;
class frmLevel2Error;

// The program's error and event numbers raised or reported by this module.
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

// Session-wide objects: every screen may read them; only this module and the screens named
// where each is set replace them.
extern qint32 g_nLanguage;
extern QString g_sSoftwareVersion;
extern std::shared_ptr<StringTable> g_objStringTable;
// g_objStringTable, made in the program's language when it is missing (the dialogs are also
// shown before a session starts).
StringTable &SessionStringTable();
extern std::shared_ptr<InstrumentSystem> g_objSystem;
extern std::shared_ptr<Formatter> g_objFormatter;
extern std::shared_ptr<ReportManager> g_objReportManager;
extern std::shared_ptr<EventChannel> g_objLinkChannel;         // channel 0
extern std::shared_ptr<EventChannel> g_objErrorChannel;        // channel 1
extern std::shared_ptr<EventChannel> g_objErrorDisplayChannel; // channel 2
extern std::shared_ptr<EventChannel> g_objLISDataChannel;      // channel 5
extern std::shared_ptr<EventChannel> g_objResultDataChannel;   // channel 7
extern std::shared_ptr<ErrorMonitor> g_objErrorMonitor;
extern std::shared_ptr<InstrumentController> g_objController;
extern std::shared_ptr<FileTransfer> g_objFileTransfer;
extern std::shared_ptr<InstrumentPort> g_objPort;
extern QPointer<frmLevel1Error> g_frmLevel1Error;
extern QPointer<frmLevel2Error> g_frmLevel2Error;
extern bool g_bRecoveryMode;
extern bool g_bFatalError;
extern qint64 g_lQCGraphProcessID;

// Start-up and session life cycle.
void Main();
void GetLanguageAndVersion();
void CheckSystemLocale(qint32 nLanguage, qint16 nSystemLCID);
void ResetLanguageAndEnd();
bool RunTessaryn(qint32 nMode, bool bSilent);
void ShutDown();
void FatalShutDown();

// Instrument link set-up and file download.
void SetupIPComponent(bool bSimulationMode);
bool FilesDownload(qint32 nMode);
bool DownloadConfigFile();
bool TransferFile(const QString &sFilePath);

// Error and event reporter.
void ReportError(qint32 lNumber, const QString &sSource, const QString &sAddition);
void SetupErrorMonitor(const QString &vUser);

// Shared screen helpers.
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
