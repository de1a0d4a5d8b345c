/*
 * Prints a form as one picture on a landscape report page under the given title, then tells the
 * operator if the printout became a PDF file.
 */
#include "dialogs/FormPrint.h"

#include "components/ComponentRegistry.h"
#include "components/ReportRenderer.h"
#include "dialogs/PrintoutPlace.h"
#include "platform/controls/FormPicture.h"

void PrintFormPicture(const Form &form, const QString &sTitle)
{
    const ReportDocument document{
        sTitle, ReportDocument::Orientation::Landscape, {ReportPicture{FormPicturePng(form)}}};
    ShowPrintoutPlace(New<ReportRenderer>()->Print(document));
}
