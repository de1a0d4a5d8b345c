#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "components/ComError.h"

namespace RegistryError {
// The settings file cannot be written; the description names it and says why.
inline constexpr qint32 WriteFailed = AppErrorNumber(30711);
} // namespace RegistryError

// One value of the per-user settings store: a section and a key. An empty section names the
// application's own key (values stored outside any section).
struct RegistrySetting
{
    const char *section;
    const char *key;
};

// Every value the program reads or writes, declared once; screens name these, never raw text.
namespace Settings {
inline constexpr RegistrySetting RecoveryMode{"Paths", "RECOVERY_MODE"};
inline constexpr RegistrySetting DataExportProcessID{"Paths", "DATAEXPORT_PROCESSID"};
inline constexpr RegistrySetting QCGraphProcessID{"Paths", "QCGRAPH_PROCESSID"};
inline constexpr RegistrySetting StandardFileList{"Paths", "STANDARD_FILE_LIST"};
inline constexpr RegistrySetting KestrinFileList{"Paths", "KESTRIN_FILE_LIST"};
inline constexpr RegistrySetting ConfigFile{"Paths", "CONFIG_FILE"};
inline constexpr RegistrySetting ConfigDir{"Paths", "CONFIG_DIR"};
inline constexpr RegistrySetting SMessageFile{"Paths", "SMESSAGE_FILE"};
inline constexpr RegistrySetting SMessageLog{"Paths", "SMESSAGE_LOG"};
inline constexpr RegistrySetting PathToErrorsDB{"Paths", "PATH_TO_ERRORSDB"};
inline constexpr RegistrySetting PathToLangDB{"Paths", "PATH_TO_LANGDB"};
inline constexpr RegistrySetting PathToEventViewerExe{"Paths", "PATH_TO_EVENTVIEWEREXE"};
inline constexpr RegistrySetting PathToQCExe{"Paths", "PATH_TO_QCEXE"};
inline constexpr RegistrySetting HelpEnglish{"Paths", "HELP_ENGLISH"};
inline constexpr RegistrySetting HelpFrench{"Paths", "HELP_FRENCH"};
inline constexpr RegistrySetting HelpGerman{"Paths", "HELP_GERMAN"};
inline constexpr RegistrySetting HelpItalian{"Paths", "HELP_ITALIAN"};
inline constexpr RegistrySetting HelpPortuguese{"Paths", "HELP_PORTUGUESE"};
inline constexpr RegistrySetting HelpSpanish{"Paths", "HELP_SPANISH"};
inline constexpr RegistrySetting PathToSounds{"Paths", "PATH_TO_SOUNDS"};
inline constexpr RegistrySetting WarningSound{"Paths", "WARNING_SOUND"};
inline constexpr RegistrySetting ErrorSound{"Paths", "ERROR_SOUND"};
inline constexpr RegistrySetting SevereSound{"Paths", "SEVERE_SOUND"};
inline constexpr RegistrySetting HexDat{"Paths", "HEX_DAT"};
inline constexpr RegistrySetting CfgDat{"Paths", "CFG_DAT"};
inline constexpr RegistrySetting ViewDiagnosticsTxt{"Paths", "VIEWDIAGNOSTICS_TXT"};
inline constexpr RegistrySetting HexDir{"Paths", "HEX_DIR"};
inline constexpr RegistrySetting CfgDir{"Paths", "CFG_DIR"};
inline constexpr RegistrySetting HexDirectory{"Paths", "HEX_DIRECTORY"};
inline constexpr RegistrySetting CfgDirectory{"Paths", "CFG_DIRECTORY"};
inline constexpr RegistrySetting MessFile{"Paths", "MESS_FILE"};
inline constexpr RegistrySetting MesgFile{"Paths", "MESG_FILE"};
inline constexpr RegistrySetting MesDir{"Paths", "MES_DIR"};
// Folders used as text prefixes of file names: their values end in a path separator.
inline constexpr RegistrySetting PathToReports{"Paths", "PATH_TO_REPORTS"};
inline constexpr RegistrySetting PathToReportOutput{"Paths", "PATH_TO_REPORT_OUTPUT"};
inline constexpr RegistrySetting PathToDatabase{"Paths", "PATH_TO_DATABASE"};
inline constexpr RegistrySetting AmbientSystemHigh{"Temperatures", "AMBIENT_SYSTEM_HIGH"};
inline constexpr RegistrySetting MaxDaysNotPatientResults{"BackupAgent",
                                                          "MAX_DAYS_NOT_PATIENT_RESULTS"};
inline constexpr RegistrySetting BackupDir{"BackupAgent", "BACKUP_DIR"};
inline constexpr RegistrySetting CurrentSoftwareVersion{"", "Current Software Version"};
// Whether the instrument is simulated ("True", the first start's value) or on its serial line,
// and that line: the device and the baud rate.
inline constexpr RegistrySetting SimulationMode{"Instrument", "SIMULATION_MODE"};
// How fast the simulated instrument runs the worklist: "RealTime" (a cycle every two seconds)
// or "NoWait" (cycle after cycle, for tests and benchmarks).
inline constexpr RegistrySetting SimulatorSpeed{"Instrument", "SIMULATOR_SPEED"};
// The file in which the simulated instrument keeps the tests left of its reagent packs between
// program starts; empty: each start counts from the message file's numbers.
inline constexpr RegistrySetting SimulatorReagents{"Instrument", "SIMULATOR_REAGENTS"};
inline constexpr RegistrySetting SerialDevice{"Instrument", "SERIAL_DEVICE"};
inline constexpr RegistrySetting SerialBaudRate{"Instrument", "BAUD_RATE"};
} // namespace Settings

// The per-user settings store of the application TESSARYN ("the registry"). Section and key
// names compare case-insensitively ("Paths" and "PATHS" are one section). Reads never give a
// default: a missing value reads as an empty text.
class Registry
{
public:
    virtual ~Registry() = default;

    virtual QString GetSetting(const QString &sSection, const QString &sKey) const = 0;
    // Raises a ComError for a section or key that cannot be stored, or RegistryError::WriteFailed
    // when the store cannot be written; the stored values are then unchanged.
    virtual void SaveSetting(const QString &sSection, const QString &sKey,
                             const QString &sValue) = 0;
    // Empty while the store was read and written without trouble; otherwise a message for the
    // operator saying what went wrong with the settings file.
    virtual QString LastError() const = 0;

    QString Get(const RegistrySetting &setting) const
    {
        return GetSetting(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key));
    }
    void Save(const RegistrySetting &setting, const QString &sValue)
    {
        SaveSetting(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key), sValue);
    }

    // Booleans are stored as "True" and "False"; anything else (the empty text of a missing
    // value included) reads as no value.
    std::optional<bool> GetBoolean(const RegistrySetting &setting) const
    {
        const QString text = Get(setting).trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return std::nullopt;
    }
    void SaveBoolean(const RegistrySetting &setting, bool bValue)
    {
        Save(setting, bValue ? QStringLiteral("True") : QStringLiteral("False"));
    }

    // Whole numbers (process ids, day counts) are stored as decimal text.
    std::optional<qint32> GetInteger(const RegistrySetting &setting) const
    {
        bool ok = false;
        const qint32 value = Get(setting).trimmed().toInt(&ok);
        return ok ? std::optional<qint32>(value) : std::nullopt;
    }
    void SaveInteger(const RegistrySetting &setting, qint32 lValue)
    {
        Save(setting, QString::number(lValue));
    }
};
