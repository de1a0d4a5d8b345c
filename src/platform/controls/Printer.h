#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "platform/controls/PrintTarget.h"
#include "platform/controls/PrintTargetPage.h"

// The printer as the screens use it: set the orientation and the font, print lines and
// pictures, and `EndDoc` sends the document. Nothing leaves the program before `EndDoc`, so
// `KillDoc` drops a document without a trace.
//
// A document goes to the system's default printer where there is one. Otherwise, or when system
// printing is switched off (as the tests do), it becomes a PDF file in the printout folder named
// after the job title and the time it was ended, e.g. "ErrorList-20261214-153012.pdf".
//
// The orientation is taken when a document starts (its first print); a change made while a
// document is open applies to the next one. Font settings apply to each line as it is printed.
// Positions and sizes are in twips from the top-left corner of the printable area.
class Printer
{
public:
    static constexpr qint16 Portrait = 1;
    static constexpr qint16 Landscape = 2;
    // The number of every printing error, from bad settings to a document that cannot be sent.
    static constexpr qint32 ErrorNumber = PrintTarget::ErrorNumber;

    Printer();
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // Where PDF printouts go (every printer object); the user's documents folder until set.
    static void setPdfFolder(const QString &folder);
    static QString pdfFolder();
    // When false, documents always become PDF files, even where a system printer exists.
    static void setSystemPrinterAllowed(bool allowed);
    static bool systemPrinterAllowed();

    qint16 Orientation() const { return m_orientation; }
    // Throws ComError for anything but `Portrait` or `Landscape`, and keeps the old value.
    void setOrientation(qint16 orientation);
    QString FontName() const { return m_font.family(); }
    void setFontName(const QString &name);
    double FontSize() const { return m_font.pointSizeF(); }
    // Throws ComError for a size that is not above 0, and keeps the old size.
    void setFontSize(double points);
    bool FontBold() const { return m_font.bold(); }
    void setFontBold(bool bold);
    bool FontUnderline() const { return m_font.underline(); }
    void setFontUnderline(bool underline);
    // Names the document (print queue entry, PDF file name); back to "Printout" after each one.
    QString JobTitle() const { return m_jobTitle; }
    void setJobTitle(const QString &title);

    // Prints `text` as one line below the last, on a new page when this one is full. A line
    // wider than the page continues on the next line rather than running off the paper; line
    // breaks in the text start new lines. An empty text prints an empty line.
    void Print(const QString &text = QString());
    // Draws `source` of the picture (its whole when empty) into `target`; an empty target size
    // means the picture's own size. Does not move the print position. Throws ComError for an
    // empty picture.
    void PaintPicture(const QImage &picture, const QRectF &target, const QRectF &source = {});
    // Prints the image as large as the printable area allows, keeping its proportions, at the
    // top of a page (a new one when this one has anything on it); printing goes on below it.
    // Throws ComError for an empty image.
    void PrintImage(const QImage &image);
    // Sends the document. Ending a document with nothing printed does nothing: no empty page,
    // no file. Throws ComError when the document cannot be written; it is dropped either way.
    void EndDoc();
    // Drops the open document: nothing is printed.
    void KillDoc();

    // The PDF file of the last document ended; "" when it went to the system printer or none
    // has been ended.
    QString LastOutputPath() const { return m_lastOutputPath; }

private:
    struct Document;

    Document &document();
    void newPage();
    PrintTargetPage &currentPage();

    qint16 m_orientation = Portrait;
    QFont m_font;
    QString m_jobTitle;
    QString m_lastOutputPath;
    std::unique_ptr<Document> m_document;
};
