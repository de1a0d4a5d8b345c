#include "platform/desktop/ReportManagerClass.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "platform/controls/Printer.h"
#include "platform/desktop/ReportLines.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

namespace {

// The reports folder of the settings becomes the folder of every PDF printout, as at start-up.
void UseReportFolderOfSettings()
{
    const QString folder = New<Registry>()->Get(Settings::PathToReportOutput);
    if (!folder.trimmed().isEmpty())
        Printer::setPdfFolder(folder);
}

} // namespace

void ReportManagerClass::PrintReport(qint32 lReportNumber, qint32 lRecordID,
                                     const QVariantList &vRows, const QDateTime &dtFrom,
                                     const QDateTime &dtTo)
{
    const std::optional<QString> title = ReportLines::Title(lReportNumber);
    if (!title)
        throw ComError(static_cast<qint32>(0x80070057u), QStringLiteral("ReportManager"),
                       QStringLiteral("There is no report %1.").arg(lReportNumber));
    UseReportFolderOfSettings();

    Printer printer;
    printer.setJobTitle(*title);
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(14);
    printer.setFontBold(true);
    printer.Print(*title);
    printer.setFontSize(9);
    printer.setFontBold(false);
    for (const QString &line : ReportLines::Body(lReportNumber, lRecordID, vRows, dtFrom, dtTo))
        printer.Print(line);
    printer.EndDoc();
}

bool ReportManagerClass::PrinterAvailable() const
{
    if (Printer::systemPrinterAllowed() && !QPrinterInfo::defaultPrinter().isNull())
        return true;
    UseReportFolderOfSettings();
    const QString folder = Printer::pdfFolder();
    return QDir().mkpath(folder) && QFileInfo(folder).isWritable();
}
