#include "platform/RegisterPlatform.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/services/AppPaths.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SoundPlayerRegistration.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/OpenResult.h"
#include "platform/store/RegisterStore.h"

void RegisterPlatformComponents()
{
    RegisterServiceComponents();
    RegisterSoundComponents();
    RegisterStoreComponents();
    RegisterInstrumentComponents(ReadStoredDisplayFormats);
    RegisterCoreComponents();
    RegisterDesktopComponents();
}

QString OpenDatabaseFromSettings(const std::function<void()> &whileChecking)
{
    const auto registry = New<Registry>();
    const QString databasePath = registry->Get(Settings::PathToDatabase);
    // The built-in settings name a database the operator may never have meant to use.
    if (SettingsStore::forFolder(AppPaths::settingsDir())->unreadable())
        return registry->LastError() +
               QStringLiteral("\n\nNo database was opened or created; with the built-in settings "
                              "it would be %1. Mend or remove the settings file, then start the "
                              "program again.")
                   .arg(databasePath);
    Printer::setPdfFolder(registry->Get(Settings::PathToReportOutput));
    OpenResult result = Database::open(databasePath, whileChecking);
    if (!result.isOpen())
        return result.message;
    SetCurrentDatabase(result.database);
    return {};
}
