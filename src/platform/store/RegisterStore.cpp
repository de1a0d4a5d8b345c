/*
 * Binds each data interface the store implements to a factory in the component registry. Apart
 * from the access codes, nothing is built here; each lambda builds its object when it is called.
 * CurrentDatabase() is called inside the lambdas, so an object is tied to the database current
 * when it is made, not when registration ran. Most objects get a fresh instance per request, and
 * some are built without any database.
 */
#include "platform/store/RegisterStore.h"

#include "components/ComponentRegistry.h"
#include "platform/store/CollabFactoryClass.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/DatabaseMaintenanceClass.h"
#include "platform/store/catalogue/AdjDataClass.h"
#include "platform/store/catalogue/CtlDataClass.h"
#include "platform/store/configuration/ConfigDAWrapperClass.h"
#include "platform/store/configuration/ConfigLISSettingsClass.h"
#include "platform/store/configuration/ConfigRowObjects.h"
#include "platform/store/configuration/ConfigSettingsClass.h"
#include "platform/store/kits/AdjLogDAWrapperClass.h"
#include "platform/store/kits/KitCollabClass.h"
#include "platform/store/lis/LISOutboxClass.h"
#include "platform/store/lis/LISScreenDAWrapperClass.h"
#include "platform/store/lis/LISScreenRecordClasses.h"
#include "platform/store/qcentry/QCDECollabFactoryClass.h"
#include "platform/store/qcentry/QCDEControlNamesCollabClass.h"
#include "platform/store/qcentry/QCDEControlsCollabClass.h"
#include "platform/store/qcentry/QCDELevelsCollabClass.h"
#include "platform/store/qcentry/QCDELimitsCollabClass.h"
#include "platform/store/qcentry/QCDERulesCollabClass.h"
#include "platform/store/qcentry/QCDETestLevelsCollabClass.h"
#include "platform/store/qcentry/QCDETestsCollabClass.h"
#include "platform/store/qcentry/QCDETestsControlsCollabClass.h"
#include "platform/store/qcentry/QCDETransactionClass.h"
#include "platform/store/qclog/QCLogDAWrapperClass.h"
#include "platform/store/qclog/QCLogRunClass.h"
#include "platform/store/qclog/QCLogTestClass.h"
#include "platform/store/qclog/QCRunReaderClass.h"
#include "platform/store/review/ResultTextCollabClass.h"
#include "platform/store/run/RunPlanClass.h"
#include "platform/store/run/SampleStoreClass.h"
#include "platform/store/session/AccessCodesClass.h"
#include "platform/store/session/OperatorAccountsClass.h"
#include "platform/store/session/SessionEventStoreClass.h"
#include "platform/store/worklist/WorklistExportClass.h"
#include "platform/store/worklist/WorklistImportClass.h"
#include "platform/store/worklist/WorklistListingClass.h"

void RegisterStoreComponents()
{
    // Every registration below goes to this one registry instance.
    ComponentRegistry &registry = ComponentRegistry::instance();
    // Built once, now. Every request for AccessCodes returns this same object, kept alive by the
    // lambda's copy of the pointer, so whatever it holds is shared by all who ask.
    const auto accessCodes = std::make_shared<AccessCodesClass>();
    registry.registerFactory<AccessCodes>([accessCodes] { return accessCodes; });
    // From here on, each request builds a new object. The wrapper receives the database current at
    // that moment and holds on to it by shared pointer, so it keeps that one even if the current
    // database later changes.
    registry.registerFactory<ConfigDAWrapper>(
        [] { return std::make_shared<ConfigDAWrapperClass>(CurrentDatabase()); });
    // The settings objects are built without a database argument, unlike the wrapper above.
    registry.registerFactory<ConfigSettings>(
        [] { return std::make_shared<ConfigSettingsClass>(); });
    registry.registerFactory<ConfigLISSettings>(
        [] { return std::make_shared<ConfigLISSettingsClass>(); });
    // Each request gets its own configuration row object, so no two requesters share one row's
    // state.
    registry.registerFactory<ConfigEntryLabel>(
        [] { return std::make_shared<ConfigEntryLabelClass>(); });
    registry.registerFactory<ConfigTest>([] { return std::make_shared<ConfigTestClass>(); });
    registry.registerFactory<ConfigTestRange>(
        [] { return std::make_shared<ConfigTestRangeClass>(); });
    registry.registerFactory<RatioDefConfig>(
        [] { return std::make_shared<RatioDefConfigClass>(); });
    registry.registerFactory<RatioTest>([] { return std::make_shared<RatioTestClass>(); });
    // Session events, maintenance, operator accounts and the collab factory each get their own
    // object on the current database.
    registry.registerFactory<SessionEventStore>(
        [] { return std::make_shared<SessionEventStoreClass>(CurrentDatabase()); });
    registry.registerFactory<DatabaseMaintenance>(
        [] { return std::make_shared<DatabaseMaintenanceClass>(CurrentDatabase()); });
    registry.registerFactory<OperatorAccounts>(
        [] { return std::make_shared<OperatorAccountsClass>(CurrentDatabase()); });
    registry.registerFactory<CollabFactory>(
        [] { return std::make_shared<CollabFactoryClass>(CurrentDatabase()); });
    // The adjustment and control catalogue data follow the same pattern: one new object per
    // request, on the database current then.
    registry.registerFactory<AdjData>(
        [] { return std::make_shared<AdjDataClass>(CurrentDatabase()); });
    registry.registerFactory<CtlData>(
        [] { return std::make_shared<CtlDataClass>(CurrentDatabase()); });
    // Both QC-entry lookups prepare their statement in their constructor. That is why the database
    // must already be open when the registry is asked for them, and not only when Fetch runs.
    registry.registerFactory<QCDETestsControlsCollab>(
        [] { return std::make_shared<QCDETestsControlsCollabClass>(CurrentDatabase()); });
    registry.registerFactory<QCDETestsCollab>(
        [] { return std::make_shared<QCDETestsCollabClass>(CurrentDatabase()); });
    // The QC log wrapper and run reader take the database.
    registry.registerFactory<QCLogDAWrapper>(
        [] { return std::make_shared<QCLogDAWrapperClass>(CurrentDatabase()); });
    // The run and test log objects do not take the database.
    registry.registerFactory<QCLogRun>([] { return std::make_shared<QCLogRunClass>(); });
    registry.registerFactory<QCLogTest>([] { return std::make_shared<QCLogTestClass>(); });
    registry.registerFactory<QCRunReader>(
        [] { return std::make_shared<QCRunReaderClass>(CurrentDatabase()); });
    // The QC-entry collab factory and the limits lookup are built without a database argument,
    // unlike the other QC-entry classes around them.
    registry.registerFactory<QCDECollabFactory>(
        [] { return std::make_shared<QCDECollabFactoryClass>(); });
    registry.registerFactory<QCDEControlNamesCollab>(
        [] { return std::make_shared<QCDEControlNamesCollabClass>(CurrentDatabase()); });
    registry.registerFactory<QCDEControlsCollab>(
        [] { return std::make_shared<QCDEControlsCollabClass>(CurrentDatabase()); });
    registry.registerFactory<QCDELevelsCollab>(
        [] { return std::make_shared<QCDELevelsCollabClass>(CurrentDatabase()); });
    registry.registerFactory<QCDELimitsCollab>(
        [] { return std::make_shared<QCDELimitsCollabClass>(); });
    registry.registerFactory<QCDERulesCollab>(
        [] { return std::make_shared<QCDERulesCollabClass>(CurrentDatabase()); });
    registry.registerFactory<QCDETestLevelsCollab>(
        [] { return std::make_shared<QCDETestLevelsCollabClass>(CurrentDatabase()); });
    // A new transaction object per request: two requesters never share one.
    registry.registerFactory<QCDETransaction>(
        [] { return std::make_shared<QCDETransactionClass>(CurrentDatabase()); });
    // Worklist import, export and listing each get a separate object on the current database.
    registry.registerFactory<WorklistImport>(
        [] { return std::make_shared<WorklistImportClass>(CurrentDatabase()); });
    registry.registerFactory<WorklistExport>(
        [] { return std::make_shared<WorklistExportClass>(CurrentDatabase()); });
    registry.registerFactory<WorklistListing>(
        [] { return std::make_shared<WorklistListingClass>(CurrentDatabase()); });
    registry.registerFactory<SampleStore>(
        [] { return std::make_shared<SampleStoreClass>(CurrentDatabase()); });
    // The LIS outbox and the LIS screen wrapper take the database.
    registry.registerFactory<LISOutbox>(
        [] { return std::make_shared<LISOutboxClass>(CurrentDatabase()); });
    registry.registerFactory<LISScreenDAWrapper>(
        [] { return std::make_shared<LISScreenDAWrapperClass>(CurrentDatabase()); });
    // The LIS screen record classes are built with no database argument, unlike the LIS screen
    // wrapper registered just above them.
    registry.registerFactory<LISScreenResult>(
        [] { return std::make_shared<LISScreenResultClass>(); });
    registry.registerFactory<LISScreenLISTest>(
        [] { return std::make_shared<LISScreenLISTestClass>(); });
    registry.registerFactory<LISScreenTest>([] { return std::make_shared<LISScreenTestClass>(); });
    registry.registerFactory<LISScreenPatientSample>(
        [] { return std::make_shared<LISScreenPatientSampleClass>(); });
    registry.registerFactory<LISScreenControlSample>(
        [] { return std::make_shared<LISScreenControlSampleClass>(); });
    registry.registerFactory<LISScreenSettings>(
        [] { return std::make_shared<LISScreenSettingsClass>(); });
    // The run plan, adjustment log and kit access each bind to the database current at the
    // request.
    registry.registerFactory<RunPlan>(
        [] { return std::make_shared<RunPlanClass>(CurrentDatabase()); });
    registry.registerFactory<AdjLogDAWrapper>(
        [] { return std::make_shared<AdjLogDAWrapperClass>(CurrentDatabase()); });
    registry.registerFactory<KitCollab>(
        [] { return std::make_shared<KitCollabClass>(CurrentDatabase()); });
    // Each request gets its own result-text object, with its own prepared query and its own parts
    // of the last result it composed.
    registry.registerFactory<ResultTextCollab>(
        [] { return std::make_shared<ResultTextCollabClass>(CurrentDatabase()); });
}
