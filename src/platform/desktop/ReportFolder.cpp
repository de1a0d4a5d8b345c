/*
 * Points PDF printouts at the settings' report folder; a blank or whitespace-only setting leaves
 * the current folder unchanged.
 */
#include "platform/desktop/ReportFolder.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/controls/Printer.h"

void UseReportFolderOfSettings()
{
    const QString folder = New<Registry>()->Get(Settings::PathToReportOutput);
    if (!folder.trimmed().isEmpty())
        Printer::setPdfFolder(folder);
}
