#include <QRegularExpression>
#include <gtest/gtest.h>

#include "PrinterFixture.h"
#include "support/MissingTool.h"
#include "support/PdfFile.h"

namespace {

class PrinterDocumentTest : public PrinterFixture
{
protected:
    // The text of the printout; nothing where pdftotext is not installed, and the test then
    // skips its text checks.
    static std::optional<QString> textOf(const QString &path) { return PdfFile(path).text(); }
};

TEST_F(PrinterDocumentTest, EndedDocumentIsANewPdfNamedAfterTheJob)
{
    m_printer.setJobTitle(QStringLiteral("ErrorList"));
    m_printer.Print(QStringLiteral("(30053) - 14/12/2026 15:30:12 Link lost"));
    const QString path = endDocument();
    EXPECT_TRUE(PdfFile(path).isPdf());
    static const QRegularExpression name(QStringLiteral(R"(^ErrorList-\d{8}-\d{6}\.pdf$)"));
    EXPECT_TRUE(name.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
}

// The title is only the start of a file name: nothing in it may lead elsewhere.
TEST_F(PrinterDocumentTest, JobTitleCannotLeaveThePrintoutFolder)
{
    m_printer.setJobTitle(QStringLiteral("../../Error List/x"));
    m_printer.Print(QStringLiteral("line"));
    const QString path = endDocument();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Error-List-x-")))
        << path.toStdString();
}

TEST_F(PrinterDocumentTest, DocumentsEndedTogetherNeverShareAFile)
{
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        m_printer.setJobTitle(QStringLiteral("ErrorList"));
        m_printer.Print(QStringLiteral("document %1").arg(i));
        paths.append(endDocument());
    }
    paths.removeDuplicates();
    EXPECT_EQ(paths.size(), 3);
}

TEST_F(PrinterDocumentTest, LinesArriveInOrderAcrossPagesWithoutLossOrRepeat)
{
    constexpr int lineCount = 150;
    for (int i = 0; i < lineCount; ++i)
        m_printer.Print(QStringLiteral("Line %1 end").arg(i, 3, 10, QLatin1Char('0')));
    const QString path = endDocument();
    EXPECT_GE(PdfFile(path).pageCount(), 2);

    const auto text = textOf(path);
    if (!text)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext (poppler-utils) is not installed");
    static const QRegularExpression printed(QStringLiteral(R"(Line (\d{3}) end)"));
    QList<int> numbers;
    for (auto it = printed.globalMatch(*text); it.hasNext();)
        numbers.append(it.next().captured(1).toInt());
    ASSERT_EQ(numbers.size(), lineCount);
    for (int i = 0; i < lineCount; ++i)
        EXPECT_EQ(numbers[i], i);
}

// A line wider than the paper goes on below instead of off the edge; line breaks start lines.
TEST_F(PrinterDocumentTest, LongAndMultiLineTextIsPrintedWhole)
{
    m_printer.setFontSize(14);
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    m_printer.Print(words.join(QLatin1Char(' ')));
    m_printer.Print(QStringLiteral("first half\r\nsecond half"));
    const auto text = textOf(endDocument());
    if (!text)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext (poppler-utils) is not installed");
    const QStringList printed = text->simplified().split(QLatin1Char(' '));
    const QStringList expected = words + QStringList{"first", "half", "second", "half"};
    EXPECT_EQ(printed, expected);
    EXPECT_GE(text->count(QLatin1Char('\n')), 4) << "the long line was not broken";
}

TEST_F(PrinterDocumentTest, EndDocWithNothingPrintedWritesNothing)
{
    m_printer.EndDoc();
    EXPECT_TRUE(printouts().isEmpty());
    EXPECT_TRUE(m_printer.LastOutputPath().isEmpty());

    m_printer.Print(QStringLiteral("one"));
    const QString first = endDocument();
    m_printer.EndDoc();
    EXPECT_EQ(printouts().size(), 1);
    EXPECT_EQ(m_printer.LastOutputPath(), first);
}

TEST_F(PrinterDocumentTest, KillDocDropsTheDocumentAndTheNextStartsFresh)
{
    m_printer.setJobTitle(QStringLiteral("Dropped"));
    m_printer.Print(QStringLiteral("dropped line"));
    m_printer.KillDoc();
    m_printer.EndDoc();
    EXPECT_TRUE(printouts().isEmpty());

    m_printer.Print(QStringLiteral("kept line"));
    const QString path = endDocument();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Printout-")));
    const auto text = textOf(path);
    if (!text)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext (poppler-utils) is not installed");
    EXPECT_EQ(text->simplified(), QStringLiteral("kept line"));
}

} // namespace
