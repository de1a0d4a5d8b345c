/*
 * Prints report documents through ReportRendererClass and checks the resulting PDF in two ways: as
 * extracted text and as a rendered page image. Each test builds a ReportDocument from a title, an
 * orientation and a list of blocks, then prints it through the fixture's text capture. An empty
 * result is treated as pdftotext being absent, so the test skips or fails. Page counts, sizes and
 * images come from PdfFile on the file that lastFile() names, so they are read only after the
 * print call.
 */
#include "ReportFixture.h"
#include "platform/desktop/ReportRendererClass.h"
#include "support/MissingTool.h"
#include "support/PdfFile.h"

namespace {

class ReportRendererTest : public ReportFixture
{
protected:
    // Passes the renderer's Print call to the fixture so that the printed output comes back as
    // extracted text.
    QString printed(const ReportDocument &document)
    {
        return printedText([&] { return m_renderer.Print(document); });
    }

    ReportRendererClass m_renderer;
};

// Builds a two-column table with count rows. Row 3, for example, is "3" in the right-aligned
// Number column and "Sample 3" in the left-aligned Sample column. The trailing {} starts the rows
// empty, and the loop then appends them.
ReportTable NumberedRows(qsizetype count)
{
    ReportTable table{{{QStringLiteral("Number"), ReportColumn::Alignment::Right},
                       {QStringLiteral("Sample"), ReportColumn::Alignment::Left}},
                      {}};
    for (qsizetype row = 1; row <= count; ++row)
        table.rows.append({QString::number(row), QStringLiteral("Sample %1").arg(row)});
    return table;
}

TEST_F(ReportRendererTest, ALongTableRepeatsTitleHeaderAndHeadingsOnEveryNumberedPage)
{
    // 150 rows must span at least two pages, which the ASSERT_GE below requires. The empty middle
    // field leaves the orientation at its value-initialised default.
    const QString text = printed({QStringLiteral("Long List"), {}, {NumberedRows(150)}});
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    // Pages in the extracted text are separated by form feeds. The piece after the final one is
    // blank, so it is dropped to let the count match the PDF's own page count.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(PdfFile(lastFile()).pageCount(), pages.size());
    for (qsizetype page = 0; page < pages.size(); ++page) {
        const QString &content = pages[page];
        // Every page, not only the first, must carry the title and the header lines in this order.
        ExpectInOrder(content,
                      {QStringLiteral("Long List"), QStringLiteral("Northside Clinical Lab"),
                       QStringLiteral("SN-20417"), QStringLiteral("jdoe")});
        EXPECT_TRUE(
            content.contains(OnOneLine({QStringLiteral("Number"), QStringLiteral("Sample")})))
            << "page " << page + 1;
        // Footers count from 1 against the number of text pages. The second page of three, for
        // example, must read "Page 2 of 3".
        EXPECT_TRUE(
            content.contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size())));
    }
    // Every row once, in order, none lost at a page break.
    QStringList parts;
    // Each part ends with a newline so that "Sample 1" cannot be satisfied by the start of "Sample
    // 10" through "Sample 19".
    for (int row = 1; row <= 150; ++row)
        parts << QStringLiteral("Sample %1\n").arg(row);
    ExpectInOrder(text, parts);
}

// The right margin of the page, rendered: no ink means nothing ran off the printable area.
bool RightMarginIsBlank(const QImage &page)
{
    // With a page 420 pixels wide, 420*12/210 = 24 of the rightmost pixel columns are scanned. Any
    // pixel whose gray value is below 200 counts as ink.
    const int margin = page.width() * 12 / 210; // inside the 15 mm margin of an A4 page
    for (int y = 0; y < page.height(); ++y) {
        for (int x = page.width() - margin; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 200)
                return false;
        }
    }
    return true;
}

TEST_F(ReportRendererTest, ATableWiderThanThePageWrapsItsWidestColumnAndKeepsEveryWord)
{
    QString message;
    for (int word = 1; word <= 60; ++word)
        message += QStringLiteral("word%1 ").arg(word);
    // One message of 60 words is too long for a single line, which forces the Message column to
    // wrap. The short second row checks that ordinary rows still print after it.
    ReportTable table{{{QStringLiteral("Code"), ReportColumn::Alignment::Right},
                       {QStringLiteral("Message"), ReportColumn::Alignment::Left}},
                      {{QStringLiteral("30053"), message.trimmed()},
                       {QStringLiteral("7"), QStringLiteral("Short")}}};
    const QString text = printed({QStringLiteral("Wide"), {}, {table}});
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    QStringList words;
    for (int word = 1; word <= 60; ++word)
        words << QStringLiteral("word%1 ").arg(word).trimmed();
    ExpectInOrder(text, words);
    // The first line of the wrapped cell must share a line with its code, 30053.
    EXPECT_TRUE(text.contains(OnOneLine({QStringLiteral("30053"), QStringLiteral("word1")})));
    const std::optional<QImage> page = PdfFile(lastFile()).renderPage(1, 50);
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(RightMarginIsBlank(*page));
}

TEST_F(ReportRendererTest, FreeTextAndALandscapeTableFollowEachOtherInOrder)
{
    const ReportDocument document{QStringLiteral("Mixed"),
                                  ReportDocument::Orientation::Landscape,
                                  {ReportText{QStringLiteral("Before the table.\nSecond line.")},
                                   NumberedRows(2),
                                   ReportText{QStringLiteral("After the table.")}}};
    const QString text = printed(document);
    const QSizeF size = PdfFile(lastFile()).firstPageSize();
    // The page size is checked before the skip, because it needs only the PDF and not pdftotext.
    EXPECT_GT(size.width(), size.height());
    if (text.isEmpty())
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext is not installed");

    // Everything fits on one page. The two-line text keeps both lines, and the blocks appear
    // around the table in the order they were given.
    ExpectInOrder(text, {QStringLiteral("Mixed"), QStringLiteral("Before the table."),
                         QStringLiteral("Second line."), QStringLiteral("Number"),
                         QStringLiteral("Sample 2"), QStringLiteral("After the table."),
                         QStringLiteral("Page 1 of 1")});
}

} // namespace
