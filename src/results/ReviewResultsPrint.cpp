// Print: a finished sample as its numbered report, an unfinished one and every adjustor as a
// picture of this screen on a landscape page.
#include "results/frmReviewResults.h"

#include "components/ReportManager.h"
#include "components/ReviewData.h"
#include "components/WorklistData.h"
#include "dialogs/PrintoutPlace.h"
#include "platform/controls/FormPicture.h"
#include "platform/controls/Printer.h"
#include "platform/controls/VbError.h"
#include "results/ReviewRules.h"
#include "session/SessionObjects.h"

void frmReviewResults::SScmdPrint_Click()
{
    Reported("SScmdPrint_Click", [this] {
        SetRRResLVFocus();
        SampleCollab *samples = KindCollab();
        if (!samples)
            return;
        // An adjustor's status is never asked: it always prints the screen.
        const qint32 lStatus = m_enCurrentType == AdjustorType ? 0 : samples->SampleStatus();
        const bool bFinished = lStatus >= 20 && m_enCurrentType != AdjustorType;
        const bool bAltPatientReport =
            bFinished && m_enCurrentType == PatientType && m_objCollabSettings->AltPatientReport();
        const bool bExtendedView =
            bFinished && !bAltPatientReport && m_objCollabSettings->ExtendedView();
        const qint32 lReport =
            ReviewRules::PrintoutFor(m_enCurrentType, lStatus, bAltPatientReport, bExtendedView);
        if (lReport == ReviewRules::NoPrintout)
            return;
        if (lReport == ReviewRules::ScreenCopy) {
            PrintScreen();
            return;
        }
        if (!g_objReportManager)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objReportManager"));
        const bool bAutoPrint = ReviewRules::AutoPrintsAround(lReport);
        if (bAutoPrint)
            g_objReportManager->AutoPrint();
        // The report reads the sample by its key: the instrument's sample ID repeats across runs.
        const QString sPrintout =
            g_objReportManager->PrintReport(lReport, samples->PrimaryKey(), {}, QDateTime(), {});
        if (bAutoPrint)
            g_objReportManager->AutoPrint();
        ShowPrintoutPlace(sPrintout);
    });
}

void frmReviewResults::PrintScreen()
{
    Printer printer;
    Reported(
        "PrintScreen",
        [&] {
            const QImage picture = FormPicture(*this);
            printer.setJobTitle(QStringLiteral("ReviewScreen"));
            printer.setOrientation(Printer::Landscape);
            printer.PrintImage(picture);
            printer.EndDoc();
            ShowPrintoutPlace(printer.LastOutputPath());
        },
        // Nothing half-made is left to go out with a later printout.
        [&] { printer.KillDoc(); });
}
