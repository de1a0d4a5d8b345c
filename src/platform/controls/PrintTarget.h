#pragma once

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "components/ComError.h"
#include "platform/controls/PrintTargetPage.h"

class QPrinter;

// Where one document goes: the system's default printer, or a new PDF file in a folder when
// there is no printer (or the system printer is not to be used). The device exists from the
// start of the document so that lines can be measured and laid out on its pages; nothing is
// sent until `write`. A PDF file is written whole or not at all (WholeFile): under a temporary
// name, checked complete and flushed, then given its own name.
class PrintTarget
{
public:
    // The number of every printing error.
    static constexpr qint32 ErrorNumber = AppErrorNumber(482);

    PrintTarget(QPageLayout::Orientation orientation, const QString &jobTitle,
                const QString &pdfFolder, bool systemPrinterAllowed);
    ~PrintTarget();
    PrintTarget(const PrintTarget &) = delete;
    PrintTarget &operator=(const PrintTarget &) = delete;

    // For measuring text as it will print.
    QPrinter &device() { return *m_printer; }
    // The printable area of a page, in device units; painting starts at its top-left corner.
    QSizeF printableSize() const;
    double deviceUnitsPerTwip() const;

    // Paints the pages and sends the document. Returns the PDF file written, or "" when the
    // document went to the system printer. Throws ComError when the document cannot be written;
    // nothing of it is then left in the folder.
    QString write(const std::vector<PrintTargetPage> &pages);

private:
    bool paint(const std::vector<PrintTargetPage> &pages);
    // The name of the document's file without ".pdf", its folder made first.
    QString pdfStem() const;
    // The stem's file, or its n-th of those ended in the same second.
    QString pdfPath(const QString &stem, int n) const;
    // Gives the complete file the first name of the stem that no file has; nothing, with the
    // reason, when the folder refuses it.
    std::optional<QString> placePdf(const QString &temporary, const QString &stem,
                                    QString *failure) const;

    std::unique_ptr<QPrinter> m_printer;
    QString m_jobTitle;
    QString m_pdfFolder;
    bool m_toPdf;
};
