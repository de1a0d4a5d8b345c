/*
 * Each PdfFile reads the whole file into memory at construction; a file that does not open leaves
 * no bytes, so isPdf is false and pageCount is 0. Page count, page size and images come from
 * regular expressions run over those raw bytes read as Latin-1. Text and rendering run poppler's
 * pdftotext and pdftoppm through runTool. The free functions list the PDFs a print added, gather
 * their texts and build a pattern to search them.
 */
#include "support/PdfFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// A helper tool's output, or nothing when it is not installed. Failing to run an installed tool
// is a broken file, which the caller's checks then report.
std::optional<QByteArray> runTool(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    // Uses Qt's default 30-second wait; the output read afterwards may be empty when the tool
    // failed.
    process.waitForFinished();
    return process.readAllStandardOutput();
}
} // namespace

PdfFile::PdfFile(const QString &path) : m_path(path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        m_bytes = file.readAll();
}

int PdfFile::pageCount() const
{
    // The lookahead stops "/Type /Pages" tree nodes from counting; "/Type/Page" and "/Type /Page"
    // both count.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?![A-Za-z]))"));
    return int(QString::fromLatin1(m_bytes).count(page));
}

QSizeF PdfFile::firstPageSize() const
{
    static const QRegularExpression box(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    // Takes the first /MediaBox in file order.
    const auto match = box.match(QString::fromLatin1(m_bytes));
    if (!match.hasMatch())
        return {};
    // Width and height are the differences of the corners: [0 0 595 842] gives 595 by 842.
    return QSizeF(match.captured(3).toDouble() - match.captured(1).toDouble(),
                  match.captured(4).toDouble() - match.captured(2).toDouble());
}

bool PdfFile::hasImage() const
{
    // Matches only with exactly one space between the two names.
    return m_bytes.contains("/Subtype /Image");
}

std::optional<QString> PdfFile::text() const
{
    const auto output = runTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), m_path, QStringLiteral("-")});
    if (!output)
        return std::nullopt;
    return QString::fromUtf8(*output);
}

std::optional<QImage> PdfFile::renderPage(int page, int dpi) const
{
    // The directory and its image are deleted when dir goes out of scope, after the QImage has
    // loaded the file.
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    const auto output = runTool(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                 QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                 QStringLiteral("-singlefile"), m_path, stem});
    if (!output)
        return std::nullopt;
    // With -singlefile the file is named stem plus ".png", with no page suffix. A failed render
    // yields a null image, not nullopt.
    return QImage(stem + QStringLiteral(".png"));
}

QRegularExpression OnOneLine(const QStringList &texts)
{
    QStringList escaped;
    for (const QString &text : texts)
        escaped << QRegularExpression::escape(text);
    // Only spaces may separate the texts: {"TSH","2.35"} becomes "TSH[ ]+2\.35".
    return QRegularExpression(escaped.join(QStringLiteral("[ ]+")));
}

QStringList PdfsIn(const QString &folder, const QStringList &before)
{
    const QDir dir(folder);
    QStringList paths;
    // QDir::Time sorts newest first.
    for (const QString &name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time)) {
        const QString path = dir.filePath(name);
        // Compares full paths built the same way, so `before` should come from PdfsIn on the same
        // folder string.
        if (!before.contains(path))
            paths.append(path);
    }
    return paths;
}

std::optional<QStringList> PdfTexts(const QStringList &paths)
{
    QStringList texts;
    for (const QString &path : paths) {
        const std::optional<QString> text = PdfFile(path).text();
        // One missing tool makes the whole list nothing; no paths give an empty list.
        if (!text)
            return std::nullopt;
        texts.append(*text);
    }
    return texts;
}
