#include "platform/desktop/ReportManagerClass.h"

#include "components/ComponentRegistry.h"
#include "components/DisplayText.h"
#include "components/ReviewData.h"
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
#include <QVariantMap>

namespace {

// The reports of one sample: patient, control and verifier.
constexpr qint32 FirstSampleReport = 3;
constexpr qint32 LastSampleReport = 9;

// The results as rows of a report, each as results review shows it; one without a value by the
// instrument's remark.
QVariantList ResultRows(const QList<WaitingResult> &results)
{
    const auto texts = New<ResultTextCollab>();
    const qint16 nNumberFormat = qint16(DisplayFormats::Current().number);
    QVariantList rows;
    for (const WaitingResult &result : results) {
        const QString text = texts->GetResultText(result.resultID, nNumberFormat);
        const QString value = result.remark.isEmpty() ? text : result.remark;
        rows.append(QVariantMap{
            {QStringLiteral("Cup"), result.cup},
            {QStringLiteral("Accession"), result.accession},
            {QStringLiteral("Test"), result.test},
            {QStringLiteral("Result"), value},
            {QStringLiteral("Units"), texts->Units()},
            {QStringLiteral("Flags"), texts->Flags()},
            {QStringLiteral("Time"), result.time},
        });
    }
    return rows;
}

} // namespace

ReportManagerClass::ReportManagerClass()
    : m_autoPrint([this](const WaitingSample &sample, const AutoPrintSettings &settings,
                         AutoPrintQueue &queue) {
          for (const qint32 report : AutoPrintReports(sample.kind, settings))
              PrintWaiting(report, sample.sampleKey, queue);
      })
{}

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
    m_autoPrint.Call();
}

void ReportManagerClass::PrintWaiting(qint32 lReportNumber, qint32 lSampleKey,
                                      AutoPrintQueue &queue)
{
    if (lReportNumber == NumberedReports::LongPatientReport) {
        // The template names the sample's members its own way.
        PrintReport(lReportNumber, lSampleKey,
                    SampleReports::MemberRows(lReportNumber, lSampleKey).value_or(QVariantList()),
                    {}, {});
    } else if (lReportNumber == NumberedReports::QCRunReportNumber) {
        for (const qint32 lQCRunID : queue.qcRuns(lSampleKey))
            PrintReport(lReportNumber, lQCRunID, {}, {}, {});
    } else if (lReportNumber >= FirstSampleReport && lReportNumber <= LastSampleReport) {
        // The sample's own report, as results review prints it.
        PrintReport(lReportNumber, lSampleKey, {}, {}, {});
    } else {
        PrintReport(lReportNumber, lSampleKey, ResultRows(queue.results(lSampleKey)), {}, {});
    }
}

QString ReportManagerClass::CalculateRatio(const QString &sNumerator, const QString &sDenominator,
                                           qint16 nDecimals, qint32 lNumberFormat) const
{
    return RatioText(sNumerator, sDenominator, nDecimals, lNumberFormat);
}
