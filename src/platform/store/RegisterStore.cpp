#include "platform/store/RegisterStore.h"

#include "components/ComponentRegistry.h"
#include "platform/store/AccessCodesClass.h"
#include "platform/store/AdjDataClass.h"
#include "platform/store/CollabFactoryClass.h"
#include "platform/store/ConfigDAWrapperClass.h"
#include "platform/store/ConfigLISSettingsClass.h"
#include "platform/store/ConfigSettingsClass.h"
#include "platform/store/CtlDataClass.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/DatabaseMaintenanceClass.h"
#include "platform/store/LISOutboxClass.h"
#include "platform/store/OperatorAccountsClass.h"
#include "platform/store/QCDETestsCollabClass.h"
#include "platform/store/QCDETestsControlsCollabClass.h"
#include "platform/store/ResultTextCollabClass.h"
#include "platform/store/RunPlanClass.h"
#include "platform/store/SampleStoreClass.h"
#include "platform/store/SessionEventStoreClass.h"
#include "platform/store/WorklistExportClass.h"
#include "platform/store/WorklistImportClass.h"
#include "platform/store/WorklistListingClass.h"

void RegisterStoreComponents()
{
    ComponentRegistry &registry = ComponentRegistry::instance();
    const auto accessCodes = std::make_shared<AccessCodesClass>();
    registry.registerFactory<AccessCodes>([accessCodes] { return accessCodes; });
    registry.registerFactory<ConfigDAWrapper>(
        [] { return std::make_shared<ConfigDAWrapperClass>(CurrentDatabase()); });
    registry.registerFactory<ConfigSettings>(
        [] { return std::make_shared<ConfigSettingsClass>(); });
    registry.registerFactory<ConfigLISSettings>(
        [] { return std::make_shared<ConfigLISSettingsClass>(); });
    registry.registerFactory<SessionEventStore>(
        [] { return std::make_shared<SessionEventStoreClass>(CurrentDatabase()); });
    registry.registerFactory<DatabaseMaintenance>(
        [] { return std::make_shared<DatabaseMaintenanceClass>(CurrentDatabase()); });
    registry.registerFactory<OperatorAccounts>(
        [] { return std::make_shared<OperatorAccountsClass>(CurrentDatabase()); });
    registry.registerFactory<CollabFactory>(
        [] { return std::make_shared<CollabFactoryClass>(CurrentDatabase()); });
    registry.registerFactory<AdjData>(
        [] { return std::make_shared<AdjDataClass>(CurrentDatabase()); });
    registry.registerFactory<CtlData>(
        [] { return std::make_shared<CtlDataClass>(CurrentDatabase()); });
    registry.registerFactory<QCDETestsControlsCollab>(
        [] { return std::make_shared<QCDETestsControlsCollabClass>(CurrentDatabase()); });
    registry.registerFactory<QCDETestsCollab>(
        [] { return std::make_shared<QCDETestsCollabClass>(CurrentDatabase()); });
    registry.registerFactory<WorklistImport>(
        [] { return std::make_shared<WorklistImportClass>(CurrentDatabase()); });
    registry.registerFactory<WorklistExport>(
        [] { return std::make_shared<WorklistExportClass>(CurrentDatabase()); });
    registry.registerFactory<WorklistListing>(
        [] { return std::make_shared<WorklistListingClass>(CurrentDatabase()); });
    registry.registerFactory<SampleStore>(
        [] { return std::make_shared<SampleStoreClass>(CurrentDatabase()); });
    registry.registerFactory<LISOutbox>(
        [] { return std::make_shared<LISOutboxClass>(CurrentDatabase()); });
    registry.registerFactory<RunPlan>(
        [] { return std::make_shared<RunPlanClass>(CurrentDatabase()); });
    registry.registerFactory<ResultTextCollab>(
        [] { return std::make_shared<ResultTextCollabClass>(CurrentDatabase()); });
}
