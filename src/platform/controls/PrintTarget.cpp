#include "platform/controls/PrintTarget.h"

#include "components/WholeFile.h"
#include "platform/files/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>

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

// Whether the PDF file is whole: it ends where its tail says, and its cross-reference table
// stands at the offset the tail gives. A write the disk refused part way (full, or over a size
// limit) cuts the file short or leaves a gap, and either moves the table from that offset.
bool PdfComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 tailBytes = 64;
    const qint64 size = file.size();
    if (!file.seek(std::max<qint64>(0, size - tailBytes)))
        return false;
    static const QRegularExpression tail(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch match = tail.match(QString::fromLatin1(file.read(tailBytes)));
    if (!match.hasMatch())
        return false;
    bool number = false;
    const qint64 table = match.captured(1).toLongLong(&number);
    return number && table < size && file.seek(table) && file.read(4) == "xref";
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
    if (!m_toPdf) {
        if (!paint(pages))
            fail(QStringLiteral("The printout could not be sent to printer %1")
                     .arg(m_printer->printerName()));
        return {};
    }
    const QString stem = pdfStem();
    WholeFile::Failure notMade;
    const std::optional<QString> temporary = WholeFile::CreateTemporary(pdfPath(stem, 1), &notMade);
    if (!temporary)
        fail(QStringLiteral("No new printout file can be created in %1: %2")
                 .arg(m_pdfFolder, notMade.reason));
    // The printer writes into the file it is given, which keeps the mode it was made with.
    m_printer->setOutputFileName(*temporary);
    // The printer leaves a write the disk refused unsaid: the file tells.
    QString failure = QStringLiteral("the disk did not take all of it");
    std::optional<QString> placed;
    if (!paint(pages))
        failure = QStringLiteral("it could not be drawn");
    else if (PdfComplete(*temporary))
        placed = placePdf(*temporary, stem, &failure);
    if (!placed) {
        QFile::remove(*temporary);
        fail(QStringLiteral("The printout could not be written to %1: %2")
                 .arg(pdfPath(stem, 1), failure));
    }
    return *placed;
}

bool PrintTarget::paint(const std::vector<PrintTargetPage> &pages)
{
    QPainter painter;
    bool painted = painter.begin(m_printer.get());
    for (size_t i = 0; painted && i < pages.size(); ++i) {
        if (i > 0)
            painted = m_printer->newPage();
        if (painted)
            pages[i].paint(painter);
    }
    if (painter.isActive())
        painted = painter.end() && painted;
    return painted;
}

QString PrintTarget::pdfStem() const
{
    if (!PrivateFiles::MakeFolder(m_pdfFolder))
        fail(QStringLiteral("The printout folder %1 cannot be created").arg(m_pdfFolder));
    return QStringLiteral("%1-%2").arg(
        fileNameStem(m_jobTitle),
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString PrintTarget::pdfPath(const QString &stem, int n) const
{
    return QDir(m_pdfFolder)
        .filePath(n == 1 ? stem + QStringLiteral(".pdf")
                         : QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
}

// The name is taken only by the complete file and never from another one, so two documents
// ended in the same second never share a file.
std::optional<QString> PrintTarget::placePdf(const QString &temporary, const QString &stem,
                                             QString *failure) const
{
    constexpr int maxAttempts = 1000;
    for (int n = 1; n <= maxAttempts; ++n) {
        const QString path = pdfPath(stem, n);
        const std::optional<WholeFile::Failure> notPlaced =
            WholeFile::Place(temporary, path, WholeFile::Mode::NewOnly);
        if (!notPlaced)
            return path;
        *failure = notPlaced->reason;
        const QFileInfo taken(path);
        if (!taken.exists() && !taken.isSymLink())
            return std::nullopt; // not a name clash: the folder refuses the file
    }
    return std::nullopt;
}
