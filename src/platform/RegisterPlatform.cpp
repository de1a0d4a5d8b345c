#include "platform/RegisterPlatform.h"

#include "components/ComponentRegistry.h"
#include "components/OutsideText.h"
#include "components/Processes.h"
#include "components/Registry.h"
#include "components/WholeFile.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/files/AppPaths.h"
#include "platform/files/PrivateFiles.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/services/SettingsDefaults.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SoundPlayerRegistration.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/OpenResult.h"
#include "platform/store/RegisterStore.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folders the program writes its own files in: its settings and data folders and those the
// settings name for its database, report templates, printouts, the instrument's configuration,
// the simulator's reagents and the backups.
QStringList WrittenFolders(Registry &registry)
{
    QStringList folders{AppPaths::settingsDir(), AppPaths::dataDir()};
    for (const ShippedCopy &copy : ShippedCopies)
        folders.append(AppPaths::dataDir() + QLatin1Char('/') + QLatin1String(copy.to));
    for (const RegistrySetting &folder : {Settings::PathToReports, Settings::PathToReportOutput,
                                          Settings::ConfigDir, Settings::BackupDir})
        folders.append(registry.Get(folder));
    for (const RegistrySetting &file : {Settings::PathToDatabase, Settings::SimulatorReagents}) {
        const QString path = registry.Get(file);
        folders.append(path.trimmed().isEmpty() ? QString() : QFileInfo(path).absolutePath());
    }
    QStringList distinct;
    for (const QString &folder : folders) {
        const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
        if (!folder.trimmed().isEmpty() && !distinct.contains(clean))
            distinct.append(clean);
    }
    return distinct;
}

// What a copy of the program killed half way through a write left: the temporary files of its
// writes, in every folder it writes its own files in (a new database with its journals, the
// settings, a template, a printout, a copied file, the simulator's reagents, a backup).
void RemoveHalfWrittenFiles(Registry &registry)
{
    for (const QString &folder : WrittenFolders(registry)) {
        for (const QString &removed : WholeFile::RemoveLeftovers(folder))
            qInfo().noquote() << QStringLiteral("Removed %1 from %2: a write that was stopped "
                                                "half way left it.")
                                     .arg(removed, folder);
    }
}

} // namespace

void RegisterPlatformComponents()
{
    RegisterServiceComponents();
    RegisterSoundComponents();
    RegisterStoreComponents();
    RegisterInstrumentComponents(ReadStoredDisplayFormats);
    RegisterCoreComponents();
    RegisterDesktopComponents();
}

QString OpenDatabaseFromSettings(const std::function<void()> &whileChecking, QStringList *notices,
                                 std::function<void(const QString &)> refusedLater,
                                 const std::function<void(std::function<void()>)> &checkStart)
{
    const auto registry = New<Registry>();
    const QString databasePath = registry->Get(Settings::PathToDatabase);
    const std::shared_ptr<SettingsStore> settings =
        SettingsStore::forFolder(AppPaths::settingsDir());
    // The built-in settings name a database the operator may never have meant to use.
    if (settings->unreadable())
        return registry->LastError() +
               QStringLiteral("\n\nNo database was opened or created; with the built-in settings "
                              "it would be %1. Mend or remove the settings file, then start the "
                              "program again.")
                   .arg(databasePath);
    const QString setting =
        QStringLiteral("the setting %1 in section [%2] of the settings file "
                       "\"%3\"")
            .arg(QLatin1String(Settings::PathToDatabase.key),
                 QLatin1String(Settings::PathToDatabase.section), settings->filePath());
    if (databasePath.trimmed().isEmpty())
        return QStringLiteral("No database file is set: %1 is empty or missing. Mend the settings "
                              "file, then start the program again.")
            .arg(setting);
    // Only the program's own data folder is made, at the first start: any other folder that
    // is missing may be a drive that is not mounted.
    const QString folder = QFileInfo(databasePath).absolutePath();
    const bool defaultFolder = QDir::cleanPath(folder) == QDir::cleanPath(AppPaths::dataDir());
    if (!QFileInfo(folder).isDir() && !(defaultFolder && PrivateFiles::MakeFolder(folder)))
        return QStringLiteral("The folder %1 of the database does not exist (%2 names %3). No "
                              "database was opened or created: connect the drive or mend the "
                              "setting, then start the program again.")
            .arg(ShownOutsideText(folder), setting, ShownOutsideText(databasePath));
    // Only a database missing from the program's own folder is a first start; elsewhere it may
    // be a database that was moved or a drive other than the one meant.
    if (!defaultFolder && !QFileInfo::exists(databasePath))
        return QStringLiteral("The database %1 does not exist (%2 names it). A new database is "
                              "made only in the program's own data folder %3. No database was "
                              "opened or created: restore the database file or mend the "
                              "setting, then start the program again.")
            .arg(ShownOutsideText(databasePath), setting, ShownOutsideText(AppPaths::dataDir()));
    Printer::setPdfFolder(registry->Get(Settings::PathToReportOutput));
    // Half-written files are removed, and the shipped files completed, only while no other copy
    // of the program runs; the lock is held until the database is open, so that a copy started
    // meanwhile cannot take a new database being built for one.
    const std::shared_ptr<SingleInstanceGuard> alone = New<SingleInstanceGuard>();
    if (alone->Acquire()) {
        RemoveHalfWrittenFiles(*registry);
        // Every start completes the shipped files, whatever a start killed before it left undone.
        QString notCopied;
        if (!CopyMissingShippedFiles(AppPaths::resourceDir(), AppPaths::dataDir(), &notCopied)) {
            const QString notice =
                QStringLiteral("The shipped files could not be copied to %1.").arg(notCopied);
            qWarning().noquote() << notice;
            if (notices)
                notices->append(notice);
        }
    }
    const auto named = [setting](const QString &refusal) {
        return refusal + QStringLiteral(" (%1)").arg(setting);
    };
    OpenResult result = refusedLater ? Database::openCheckingBehind(
                                           databasePath, whileChecking,
                                           [named, refusedLater](const QString &refusal) {
                                               if (!refusal.isEmpty())
                                                   refusedLater(named(refusal));
                                           },
                                           checkStart)
                                     : Database::open(databasePath, whileChecking);
    if (!result.isOpen())
        return named(result.message);
    SetCurrentDatabase(result.database);
    return {};
}
