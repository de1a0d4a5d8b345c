/*
 * Prints a report: it opens a print target in the document's orientation, with the document's
 * title, the PDF folder and whether the system printer may be used. It then lays the document out
 * on that target's device and printable size under the current report header, and returns what the
 * target's write gives back.
 */
#include "platform/desktop/ReportRendererClass.h"

#include "platform/controls/PrintTarget.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportFolder.h"
#include "platform/desktop/ReportHeaderSource.h"
#include "platform/desktop/ReportPages.h"

#include <QPrinter>

QString ReportRendererClass::Print(const ReportDocument &document)
{
    UseReportFolderOfSettings();
    PrintTarget target(document.orientation == ReportDocument::Orientation::Landscape
                           ? QPageLayout::Landscape
                           : QPageLayout::Portrait,
                       document.title, Printer::pdfFolder(), Printer::systemPrinterAllowed());
    return target.write(
        ReportPages(document, CurrentReportHeader(), target.device(), target.printableSize()));
}
