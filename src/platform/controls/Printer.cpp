/*
 * Turns the screens' print calls into pages kept in memory, and hands them to a PrintTarget when
 * the document ends. A Document is made by the first call that needs it, taking the orientation,
 * job title, PDF folder and system-printer setting of that moment. Print, PaintPicture and
 * PrintImage add items to its last page and move its running y. EndDoc gives the pages to the
 * target and KillDoc drops them; both restore the default job title.
 */
#include "platform/controls/Printer.h"

#include "platform/controls/PrintTextLines.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QStandardPaths>

namespace {
const QString Source = QStringLiteral("Printer");
const QString DefaultJobTitle = QStringLiteral("Printout");
// The screens' measure: 15 twips to a pixel at 96 dpi.
constexpr double TwipsPerPixel = 15.0;

// Shared by every Printer and read only when a document starts, so a change affects only documents
// not yet begun.
QString g_pdfFolder;
bool g_systemPrinterAllowed = true;

[[noreturn]] void reject(const QString &description)
{
    throw ComError(Printer::ErrorNumber, Source, description);
}

void rejectEmpty(const QImage &picture)
{
    if (picture.isNull())
        reject(QStringLiteral("The picture to print is empty"));
}

} // namespace

struct Printer::Document
{
    // Any orientation but Landscape gives portrait.
    Document(qint16 orientation, const QString &jobTitle)
        : target(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                 jobTitle, Printer::pdfFolder(), Printer::systemPrinterAllowed())
    {}

    PrintTarget target;
    std::vector<PrintTargetPage> pages;
    double y = 0; // top of the next line on the last page, in device units
};

Printer::Printer() : m_font(QStringLiteral("Arial")), m_jobTitle(DefaultJobTitle)
{
    m_font.setPointSizeF(10);
}

Printer::~Printer() = default;

void Printer::setPdfFolder(const QString &folder)
{
    g_pdfFolder = folder;
}

QString Printer::pdfFolder()
{
    if (!g_pdfFolder.isEmpty())
        return g_pdfFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void Printer::setSystemPrinterAllowed(bool allowed)
{
    g_systemPrinterAllowed = allowed;
}

bool Printer::systemPrinterAllowed()
{
    return g_systemPrinterAllowed;
}

void Printer::setOrientation(qint16 orientation)
{
    if (orientation != Portrait && orientation != Landscape)
        reject(
            QStringLiteral("Orientation %1 is not 1 (portrait) or 2 (landscape)").arg(orientation));
    m_orientation = orientation;
}

void Printer::setFontName(const QString &name)
{
    m_font.setFamily(name);
}

void Printer::setFontSize(double points)
{
    // The negated comparison also rejects NaN, which is not above 0.
    if (!(points > 0))
        reject(QStringLiteral("Font size %1 is not above 0").arg(points));
    m_font.setPointSizeF(points);
}

void Printer::setFontBold(bool bold)
{
    m_font.setBold(bold);
}

void Printer::setFontUnderline(bool underline)
{
    m_font.setUnderline(underline);
}

void Printer::setJobTitle(const QString &title)
{
    m_jobTitle = title;
}

void Printer::Print(const QString &text)
{
    Document &doc = document();
    const QSizeF area = doc.target.printableSize();
    const QFontMetricsF metrics(m_font, &doc.target.device());
    for (const QString &line : FitTextLines(text, m_font, &doc.target.device(), area.width())) {
        // The y > 0 test places the first line of a page even when it is taller than the page, so
        // a huge font cannot open new pages endlessly.
        if (doc.y > 0 && doc.y + metrics.height() > area.height())
            newPage();
        currentPage().items.push_back(
            PrintTargetPage::Text{m_font, QPointF(0, doc.y + metrics.ascent()), line});
        doc.y += metrics.lineSpacing();
    }
}

void Printer::PaintPicture(const QImage &picture, const QRectF &target, const QRectF &source)
{
    rejectEmpty(picture);
    // Converts twips to image pixels: at a device pixel ratio of 1, a source 1500 twips wide is
    // 100 pixels.
    const double scale = picture.devicePixelRatio() / TwipsPerPixel; // image pixels per twip
    const QRectF whole(QPointF(0, 0), picture.size());
    const QRectF from =
        source.isEmpty() ? whole : QRectF(source.topLeft() * scale, source.size() * scale);
    const double units = document().target.deviceUnitsPerTwip();
    // An empty target size turns the source back into twips, so a 100-pixel source prints 1500
    // twips wide; both are then scaled to device units.
    const QSizeF twips = target.size().isEmpty() ? from.size() / scale : target.size();
    currentPage().items.push_back(
        PrintTargetPage::Picture{picture, QRectF(target.topLeft() * units, twips * units), from});
}

void Printer::PrintImage(const QImage &image)
{
    rejectEmpty(image);
    Document &doc = document();
    if (!currentPage().items.empty())
        newPage();
    const QSizeF area = doc.target.printableSize();
    // For example, an 800x600 image on a 4000x5000 area becomes 4000x3000.
    const QSizeF size = QSizeF(image.size()).scaled(area, Qt::KeepAspectRatio);
    currentPage().items.push_back(
        PrintTargetPage::Picture{image, QRectF(QPointF(0, 0), size), QRectF(image.rect())});
    // The next line starts below the image, which sits at the top of its page.
    doc.y = size.height();
}

void Printer::EndDoc()
{
    if (!m_document)
        return;
    // The document is taken out before writing, so a throwing write still leaves no open document
    // and leaves the last output path as it was.
    const std::unique_ptr<Document> doc = std::move(m_document);
    m_jobTitle = DefaultJobTitle;
    m_lastOutputPath = doc->target.write(doc->pages);
}

void Printer::KillDoc()
{
    m_document.reset();
    m_jobTitle = DefaultJobTitle;
}

Printer::Document &Printer::document()
{
    if (!m_document)
        m_document = std::make_unique<Document>(m_orientation, m_jobTitle);
    return *m_document;
}

void Printer::newPage()
{
    Document &doc = document();
    doc.pages.emplace_back();
    doc.y = 0;
}

PrintTargetPage &Printer::currentPage()
{
    Document &doc = document();
    if (doc.pages.empty())
        doc.pages.emplace_back();
    return doc.pages.back();
}
