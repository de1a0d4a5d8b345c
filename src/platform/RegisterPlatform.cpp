#include "platform/RegisterPlatform.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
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
    RegisterInstrumentComponents();
    RegisterCoreComponents();
    RegisterDesktopComponents();
}

QString OpenDatabaseFromSettings()
{
    const auto registry = New<Registry>();
    Printer::setPdfFolder(registry->Get(Settings::PathToReportOutput));
    OpenResult result = Database::open(registry->Get(Settings::PathToDatabase));
    if (!result.isOpen())
        return result.message;
    SetCurrentDatabase(result.database);
    return {};
}
