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

ReportManagerClass::ReportManagerClass() : m_autoPrint(&ReportManagerClass::PrintWaiting) {}

QString ReportManagerClass::PrintReport(qint32 lReportNumber, qint32 lRecordID,
                                        const QVariantList &vRows, const QDateTime &dtFrom,
                                        const QDateTime &dtTo)
{
    return ReportRendererClass().Print(Document(lReportNumber, lRecordID, vRows, dtFrom, dtTo));
}

ReportDocument ReportManagerClass::Document(qint32 lReportNumber, qint32 lRecordID,
                                            const QVariantList &vRows, const QDateTime &dtFrom,
                                            const QDateTime &dtTo)
{
    // A sample's own report reads the sample; a list report prints the rows it is given.
    const bool bSampleReport =
        lReportNumber >= FirstSampleReport && lReportNumber <= LastSampleReport && vRows.isEmpty();
    std::optional<ReportDocument> document =
        bSampleReport ? SampleReports::Document(lReportNumber, lRecordID)
                      : NumberedReports::Document(lReportNumber, lRecordID, vRows, dtFrom, dtTo);
    if (!document)
        throw ComError(
            ComError::InvalidArgument, QStringLiteral("ReportManager"),
            bSampleReport
                ? QStringLiteral("Report %1 has no sample %2.").arg(lReportNumber).arg(lRecordID)
                : QStringLiteral("There is no report %1.").arg(lReportNumber));
    return std::move(*document);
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

std::optional<ComError> ReportManagerClass::PrintWaiting(const WaitingSample &sample,
                                                         const AutoPrintSettings &settings,
                                                         AutoPrintQueue &queue)
{
    // Every document is made before any is sent: a sample whose report cannot be made prints
    // nothing, rather than part of its printouts.
    QList<ReportDocument> documents;
    try {
        for (const qint32 report : AutoPrintReports(sample.kind, settings))
            documents += WaitingDocuments(report, sample.sampleKey, queue);
    } catch (const ComError &error) {
        // The store holds no sample of the report's kind or no QC run under the key: it will
        // hold none at the next look either. Anything else (the database, the disk, the
        // laboratory's template) is not the sample's, and the sample waits for it to pass.
        if (error.number() != ComError::InvalidArgument)
            throw;
        return error;
    }
    for (const ReportDocument &document : std::as_const(documents))
        ReportRendererClass().Print(document);
    return std::nullopt;
}

QList<ReportDocument> ReportManagerClass::WaitingDocuments(qint32 lReportNumber, qint32 lSampleKey,
                                                           AutoPrintQueue &queue)
{
    if (lReportNumber == NumberedReports::LongPatientReport) {
        // The template names the sample's members its own way.
        return {Document(
            lReportNumber, lSampleKey,
            SampleReports::MemberRows(lReportNumber, lSampleKey).value_or(QVariantList()), {}, {})};
    }
    if (lReportNumber == NumberedReports::QCRunReportNumber) {
        QList<ReportDocument> runs;
        for (const qint32 lQCRunID : queue.qcRuns(lSampleKey))
            runs.append(Document(lReportNumber, lQCRunID, {}, {}, {}));
        return runs;
    }
    if (lReportNumber >= FirstSampleReport && lReportNumber <= LastSampleReport) {
        // The sample's own report, as results review prints it.
        return {Document(lReportNumber, lSampleKey, {}, {}, {})};
    }
    return {Document(lReportNumber, lSampleKey, ResultRows(queue.results(lSampleKey)), {}, {})};
}

QString ReportManagerClass::CalculateRatio(const QString &sNumerator, const QString &sDenominator,
                                           qint16 nDecimals, qint32 lNumberFormat) const
{
    return RatioText(sNumerator, sDenominator, nDecimals, lNumberFormat);
}
