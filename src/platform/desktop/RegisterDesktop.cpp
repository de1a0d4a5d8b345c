/*
 * Registers the desktop classes for five component interfaces with the shared ComponentRegistry.
 * Each is registered as a factory lambda that makes a new instance each time it is called, so a
 * request for ReportManager, ReportRenderer, DataExportServer, DiagnosticsMessageHandler or
 * EditReport yields the desktop class.
 */
#include "platform/desktop/RegisterDesktop.h"

#include "components/ComponentRegistry.h"
#include "platform/desktop/DataExportServerClass.h"
#include "platform/desktop/DiagnosticsMessageHandlerClass.h"
#include "platform/desktop/EditReportClass.h"
#include "platform/desktop/ReportManagerClass.h"
#include "platform/desktop/ReportRendererClass.h"

void RegisterDesktopComponents()
{
    ComponentRegistry &registry = ComponentRegistry::instance();
    registry.registerFactory<ReportManager>([] { return std::make_shared<ReportManagerClass>(); });
    registry.registerFactory<ReportRenderer>(
        [] { return std::make_shared<ReportRendererClass>(); });
    registry.registerFactory<DataExportServer>(
        [] { return std::make_shared<DataExportServerClass>(); });
    registry.registerFactory<DiagnosticsMessageHandler>(
        [] { return std::make_shared<DiagnosticsMessageHandlerClass>(); });
    registry.registerFactory<EditReport>([] { return std::make_shared<EditReportClass>(); });
}
