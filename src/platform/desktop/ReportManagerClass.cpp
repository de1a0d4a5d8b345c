#include "platform/desktop/ReportManagerClass.h"

#include "platform/controls/Printer.h"
#include "platform/desktop/NumberedReports.h"
#include "platform/desktop/RatioText.h"
#include "platform/desktop/ReportFolder.h"
#include "platform/desktop/ReportRendererClass.h"
#include "platform/desktop/SampleReports.h"
#include "platform/files/PrivateFiles.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/run/AutoPrintQueue.h"

#include <QFileInfo>
#include <QPrinterInfo>

namespace {

// The reports of one sample: patient, control and verifier.
constexpr qint32 FirstSampleReport = 3;
constexpr qint32 LastSampleReport = 9;

} // namespace

QString ReportManagerClass::PrintReport(qint32 lReportNumber, qint32 lRecordID,
                                        const QVariantList &vRows, const QDateTime &dtFrom,
                                        const QDateTime &dtTo)
{
    // A sample's own report reads the sample; a list report prints the rows it is given.
    const bool bSampleReport =
        lReportNumber >= FirstSampleReport && lReportNumber <= LastSampleReport && vRows.isEmpty();
    const std::optional<ReportDocument> document =
        bSampleReport ? SampleReports::Document(lReportNumber, lRecordID)
                      : NumberedReports::Document(lReportNumber, lRecordID, vRows, dtFrom, dtTo);
    if (!document)
        throw ComError(
            ComError::InvalidArgument, QStringLiteral("ReportManager"),
            bSampleReport
                ? QStringLiteral("Report %1 has no sample %2.").arg(lReportNumber).arg(lRecordID)
                : QStringLiteral("There is no report %1.").arg(lReportNumber));
    return ReportRendererClass().Print(*document);
}

bool ReportManagerClass::PrinterAvailable() const
{
    if (Printer::systemPrinterAllowed() && !QPrinterInfo::defaultPrinter().isNull())
        return true;
    UseReportFolderOfSettings();
    const QString folder = Printer::pdfFolder();
    return PrivateFiles::MakeFolder(folder) && QFileInfo(folder).isWritable();
}

void ReportManagerClass::AutoPrint()
{
    const auto database = CurrentDatabase();
    AutoPrintQueue queue(*database);
    const AutoPrintSettings settings = queue.settings();
    const QList<WaitingSample> waiting = queue.waiting(settings);
    if (!AutoPrintDue(waiting, QDateTime::currentDateTime(), settings.intervalMinutes))
        return;
    // While another program holds the database nothing is printed: the marks could not be
    // written, and the same samples would come out again a minute later. The next minute tries.
    if (!queue.takesMarksNow())
        return;
    for (const WaitingSample &sample : waiting) {
        const QVariantList rows = queue.resultRows(sample.sampleKey);
        for (const qint32 report : AutoPrintReports(sample.kind, settings)) {
            // The template names the sample's members its own way.
            const std::optional<QVariantList> members =
                report == NumberedReports::LongPatientReport
                    ? SampleReports::MemberRows(report, sample.sampleKey)
                    : std::nullopt;
            PrintReport(report, sample.sampleKey, members.value_or(rows), {}, {});
        }
        queue.markPrinted(sample.sampleKey);
    }
}

QString ReportManagerClass::CalculateRatio(const QString &sNumerator, const QString &sDenominator,
                                           qint16 nDecimals, qint32 lNumberFormat) const
{
    return RatioText(sNumerator, sDenominator, nDecimals, lNumberFormat);
}
