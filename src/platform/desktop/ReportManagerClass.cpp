#include "platform/desktop/ReportManagerClass.h"

#include "platform/controls/Printer.h"
#include "platform/desktop/NumberedReports.h"
#include "platform/desktop/ReportFolder.h"
#include "platform/desktop/ReportRendererClass.h"
#include "platform/store/AutoPrintQueue.h"
#include "platform/store/CurrentDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

QString ReportManagerClass::PrintReport(qint32 lReportNumber, qint32 lRecordID,
                                        const QVariantList &vRows, const QDateTime &dtFrom,
                                        const QDateTime &dtTo)
{
    const std::optional<ReportDocument> document =
        NumberedReports::Document(lReportNumber, lRecordID, vRows, dtFrom, dtTo);
    if (!document)
        throw ComError(static_cast<qint32>(0x80070057u), QStringLiteral("ReportManager"),
                       QStringLiteral("There is no report %1.").arg(lReportNumber));
    return ReportRendererClass().Print(*document);
}

bool ReportManagerClass::PrinterAvailable() const
{
    if (Printer::systemPrinterAllowed() && !QPrinterInfo::defaultPrinter().isNull())
        return true;
    UseReportFolderOfSettings();
    const QString folder = Printer::pdfFolder();
    return QDir().mkpath(folder) && QFileInfo(folder).isWritable();
}

void ReportManagerClass::AutoPrint()
{
    const auto database = CurrentDatabase();
    AutoPrintQueue queue(*database);
    const AutoPrintSettings settings = queue.settings();
    const QList<WaitingSample> waiting = queue.waiting(settings);
    if (!AutoPrintDue(waiting, QDateTime::currentDateTime(), settings.intervalMinutes))
        return;
    for (const WaitingSample &sample : waiting) {
        const QVariantList rows = queue.resultRows(sample.sampleKey);
        for (const qint32 report : AutoPrintReports(sample.kind, settings))
            PrintReport(report, sample.sampleKey, rows, {}, {});
        queue.markPrinted(sample.sampleKey);
    }
}
