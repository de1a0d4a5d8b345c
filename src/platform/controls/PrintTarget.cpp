#include "platform/controls/PrintTarget.h"

#include "components/PrivateFileModes.h"
#include "platform/files/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace {
const QString Source = QStringLiteral("Printer");

// The title becomes part of a file name: only letters, digits, "-" and "_" are kept from it.
QString fileNameStem(const QString &jobTitle)
{
    QString stem = jobTitle;
    stem.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("-"));
    stem.remove(QRegularExpression(QStringLiteral("^-+|-+$")));
    return stem.isEmpty() ? QStringLiteral("Printout") : stem;
}

[[noreturn]] void fail(const QString &description)
{
    throw ComError(PrintTarget::ErrorNumber, Source, description);
}
} // namespace

PrintTarget::PrintTarget(QPageLayout::Orientation orientation, const QString &jobTitle,
                         const QString &pdfFolder, bool systemPrinterAllowed)
    : m_jobTitle(jobTitle), m_pdfFolder(pdfFolder)
{
    const QPrinterInfo systemPrinter = QPrinterInfo::defaultPrinter();
    m_toPdf = !systemPrinterAllowed || systemPrinter.isNull();
    if (m_toPdf) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer = std::make_unique<QPrinter>(systemPrinter, QPrinter::HighResolution);
    }
    m_printer->setDocName(jobTitle);
    m_printer->setPageOrientation(orientation);
    m_printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

PrintTarget::~PrintTarget() = default;

QSizeF PrintTarget::printableSize() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).size();
}

double PrintTarget::deviceUnitsPerTwip() const
{
    return m_printer->resolution() / 1440.0;
}

QString PrintTarget::write(const std::vector<PrintTargetPage> &pages)
{
    const QString path = m_toPdf ? reservePdfFile() : QString();
    if (m_toPdf)
        m_printer->setOutputFileName(path);

    QPainter painter;
    bool written = painter.begin(m_printer.get());
    for (size_t i = 0; written && i < pages.size(); ++i) {
        if (i > 0)
            written = m_printer->newPage();
        if (written)
            pages[i].paint(painter);
    }
    if (painter.isActive())
        written = painter.end() && written;
    if (!written) {
        if (m_toPdf)
            QFile::remove(path);
        fail(m_toPdf ? QStringLiteral("The printout could not be written to %1").arg(path)
                     : QStringLiteral("The printout could not be sent to printer %1")
                           .arg(m_printer->printerName()));
    }
    return path;
}

// Creating the file claims its name, so two documents ended in the same second never share a
// file.
QString PrintTarget::reservePdfFile() const
{
    if (!PrivateFiles::MakeFolder(m_pdfFolder))
        fail(QStringLiteral("The printout folder %1 cannot be created").arg(m_pdfFolder));
    const QString stem = QStringLiteral("%1-%2").arg(
        fileNameStem(m_jobTitle),
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QDir folder(m_pdfFolder);
    constexpr int maxAttempts = 1000;
    for (int n = 1; n <= maxAttempts; ++n) {
        const QString name =
            n == 1 ? stem + QStringLiteral(".pdf") : QStringLiteral("%1-%2.pdf").arg(stem).arg(n);
        QFile file(folder.filePath(name));
        // The printer writes into the file it is given, which keeps the mode it has here.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerFileMode))
            return file.fileName();
        if (!file.exists())
            break; // not a name clash: the folder refuses new files
    }
    fail(QStringLiteral("No new printout file can be created in %1").arg(m_pdfFolder));
}
