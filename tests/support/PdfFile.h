#pragma once

#include <QByteArray>
#include <QImage>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// A PDF written by the printer, read back for checks. Page structure is read from the file
// itself; text and rendering need poppler's tools and are nothing where those are missing.
class PdfFile
{
public:
    explicit PdfFile(const QString &path);

    bool isPdf() const { return m_bytes.startsWith("%PDF-"); }
    int pageCount() const;
    // The media box of the first page, in points.
    QSizeF firstPageSize() const;
    bool hasImage() const;

    // The text of every page (pdftotext), or nothing when pdftotext is not installed.
    std::optional<QString> text() const;
    // A page rendered at `dpi` (pdftoppm), or nothing when pdftoppm is not installed.
    std::optional<QImage> renderPage(int page, int dpi) const;

private:
    QString m_path;
    QByteArray m_bytes;
};

// The texts, one after another, on one line of a printout's text with only blanks between them.
QRegularExpression OnOneLine(const QStringList &texts);

// The PDFs in the folder as paths, the newest first, but for those in `before`: given the list
// taken before a print, the ones the print made.
QStringList PdfsIn(const QString &folder, const QStringList &before = {});
// The text of each PDF, in the same order; nothing when pdftotext is not installed.
std::optional<QStringList> PdfTexts(const QStringList &paths);
