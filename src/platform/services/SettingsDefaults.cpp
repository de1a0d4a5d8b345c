/*
 * Builds the settings a first start writes, and copies the writable shipped files into the data
 * folder. FirstStartSettings turns each row of a fixed table into a value, prefixing it with the
 * resource or data folder as the row says, then adds the first-start values of two access codes.
 * CopyMissingShippedFiles walks the ShippedCopies list, makes each target folder and copies only
 * the files that are absent there. It gathers every path it could not make or write.
 */
#include "platform/services/SettingsDefaults.h"

#include "components/AccessCodes.h"
#include "components/Registry.h"
#include "components/WholeFile.h"
#include "platform/files/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Text values are stored as written; Resources and Data values get the resource or data folder and
// a "/" in front.
enum class Base { Text, Resources, Data };

struct DefaultValue
{
    RegistrySetting setting;
    Base base;
    // Relative to the folder that base names, or the whole value for Text.
    const char *value;
};

// Folders that callers use as text prefixes end in "/".
constexpr DefaultValue FirstStartValues[] = {
    {Settings::RecoveryMode, Base::Text, "False"},
    {Settings::DataExportProcessID, Base::Text, "0"},
    {Settings::QCGraphProcessID, Base::Text, "0"},
    {Settings::SMessageFile, Base::Resources, "simulator/default-scenario.msg"},
    {Settings::SMessageLog, Base::Data, "simulator.log"},
    {Settings::StandardFileList, Base::Resources, "instrument/standard.lst"},
    {Settings::KestrinFileList, Base::Resources, "instrument/kestrin.lst"},
    // The service mode writes a copy of the configuration file beside it.
    {Settings::ConfigFile, Base::Data, "instrument/config/instrument.cfg"},
    {Settings::ConfigDir, Base::Data, "instrument/config/"},
    {Settings::HexDat, Base::Resources, "instrument/service/programs.dat"},
    {Settings::CfgDat, Base::Resources, "instrument/service/sysconfig.dat"},
    {Settings::ViewDiagnosticsTxt, Base::Resources, "instrument/service/viewdiagnostics.txt"},
    {Settings::HexDir, Base::Resources, "instrument/service/DIAG*.HEX"},
    {Settings::CfgDir, Base::Resources, "instrument/service/*.CFG"},
    {Settings::HexDirectory, Base::Resources, "instrument/service/"},
    {Settings::CfgDirectory, Base::Resources, "instrument/service/"},
    {Settings::MessFile, Base::Resources, "instrument/service/STANDARD.MES"},
    {Settings::MesgFile, Base::Resources, "instrument/service/SERVICE.MES"},
    {Settings::MesDir, Base::Resources, "instrument/service/"},
    {Settings::PathToErrorsDB, Base::Resources, "errors/errors.tsv"},
    {Settings::PathToLangDB, Base::Resources, "errors/language.tsv"},
    {Settings::HelpEnglish, Base::Resources, "help/en/index.html"},
    {Settings::HelpFrench, Base::Resources, "help/en/index.html"},
    {Settings::HelpGerman, Base::Resources, "help/en/index.html"},
    {Settings::HelpItalian, Base::Resources, "help/en/index.html"},
    {Settings::HelpPortuguese, Base::Resources, "help/en/index.html"},
    {Settings::HelpSpanish, Base::Resources, "help/en/index.html"},
    {Settings::PathToSounds, Base::Resources, "sounds"},
    {Settings::WarningSound, Base::Text, "warning.wav"},
    {Settings::ErrorSound, Base::Text, "error.wav"},
    {Settings::SevereSound, Base::Text, "severe.wav"},
    {Settings::PathToReports, Base::Data, "templates/"},
    {Settings::PathToReportOutput, Base::Data, "reports/"},
    {Settings::PathToDatabase, Base::Data, "tessaryn.db"},
    {Settings::BackupDir, Base::Data, "backup/"},
    // How old an adjustment's detail sheet may be; also how long session events are kept.
    {Settings::MaxDaysNotPatientResults, Base::Text, "365"},
    {Settings::SimulationMode, Base::Text, "True"},
    {Settings::SimulatorSpeed, Base::Text, "RealTime"},
    {Settings::SimulatorReagents, Base::Data, "simulator-reagents.txt"},
    {Settings::SerialDevice, Base::Text, "/dev/ttyS0"},
    {Settings::SerialBaudRate, Base::Text, "9600"},
    {Settings::AmbientSystemHigh, Base::Text, "32"},
};

} // namespace

bool CopyMissingShippedFiles(const QString &resourceDir, const QString &dataDir, QString *problem)
{
    QStringList failed;
    for (const ShippedCopy &folder : ShippedCopies) {
        const QDir from(resourceDir + QLatin1Char('/') + QLatin1String(folder.from));
        const QString to = dataDir + QLatin1Char('/') + QLatin1String(folder.to);
        // A folder that cannot be made is listed once and its files are skipped; the other folders
        // are still tried.
        if (!PrivateFiles::MakeFolder(to)) {
            failed.append(to);
            continue;
        }
        for (const QString &name :
             from.entryList({QLatin1String(folder.pattern)}, QDir::Files, QDir::Name)) {
            const QString target = to + QLatin1Char('/') + name;
            // A symbolic link whose target is gone does not count as existing, so isSymLink keeps
            // the copy from being written through such a link as well as over a file already
            // there.
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
                continue;
            // The user's copy is the user's alone to write, whatever the shipped file's mode.
            QFile shipped(from.filePath(name));
            // A shipped file that cannot be opened and a write that reports a failure both add the
            // target to the list.
            if (!shipped.open(QIODevice::ReadOnly) ||
                WholeFile::Write(target, shipped.readAll(), WholeFile::Mode::NewOnly))
                failed.append(target);
        }
    }
    // problem is written only on failure, as the paths joined by ", ".
    if (!failed.isEmpty())
        *problem = failed.join(QStringLiteral(", "));
    return failed.isEmpty();
}

IniDocument FirstStartSettings(const QString &resourceDir, const QString &dataDir)
{
    IniDocument document;
    for (const DefaultValue &entry : FirstStartValues) {
        QString value = QString::fromUtf8(entry.value);
        // With dataDir "/home/u/data", the SMessageLog row becomes "/home/u/data/simulator.log"; a
        // folder row such as BackupDir keeps its trailing "/", giving "/home/u/data/backup/".
        if (entry.base == Base::Resources)
            value = resourceDir + QLatin1Char('/') + value;
        else if (entry.base == Base::Data)
            value = dataDir + QLatin1Char('/') + value;
        document.setValue(QString::fromLatin1(entry.setting.section),
                          QString::fromLatin1(entry.setting.key), value);
    }
    // The two access codes get their values from AccessCodes, not from the table above, each under
    // the section and key that AccessCodes names for it.
    for (const AccessCode code : {AccessCode::LIS, AccessCode::Maker}) {
        const RegistrySetting &setting = AccessCodes::Setting(code);
        document.setValue(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key),
                          AccessCodes::FirstStartValue(code));
    }
    return document;
}
