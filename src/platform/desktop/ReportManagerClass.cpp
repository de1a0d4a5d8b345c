#include "platform/desktop/ReportManagerClass.h"

#include "platform/controls/Printer.h"
#include "platform/desktop/NumberedReports.h"
#include "platform/desktop/ReportFolder.h"
#include "platform/desktop/ReportRendererClass.h"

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
