/*
 * Checks the printer's PDF output: how documents are ended, named, split into pages and dropped.
 * Each test feeds lines through Print and ends the document with endDocument, which also checks
 * that exactly one new file appeared. It then inspects the file through PdfFile for its PDF form,
 * its page count and, where pdftotext exists, its text. Text checks end the test through
 * SKIP_OR_FAIL_WITHOUT_TOOL when the tool is missing, so they come after the checks that need no
 * tool.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "PrinterFixture.h"
#include "support/ErrorNumber.h"
#include "support/FileSizeLimit.h"
#include "support/MissingTool.h"
#include "support/PdfFile.h"

#include <QDir>
#include <QFile>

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
    // The name must be the title, a dash, eight digits, a dash, six digits and ".pdf", with
    // nothing before or after.
    static const QRegularExpression name(QStringLiteral(R"(^ErrorList-\d{8}-\d{6}\.pdf$)"));
    EXPECT_TRUE(name.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
}

// The title is only the start of a file name: nothing in it may lead elsewhere.
TEST_F(PrinterDocumentTest, JobTitleCannotLeaveThePrintoutFolder)
{
    // Slashes and spaces must become dashes and the ".." parts must vanish, so this title has to
    // give a name starting "Error-List-x-" inside the folder.
    m_printer.setJobTitle(QStringLiteral("../../Error List/x"));
    m_printer.Print(QStringLiteral("line"));
    const QString path = endDocument();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Error-List-x-")))
        << path.toStdString();
}

TEST_F(PrinterDocumentTest, DocumentsEndedTogetherNeverShareAFile)
{
    QStringList paths;
    // Three documents share one title and end in quick succession, so the file names must differ
    // even then.
    for (int i = 0; i < 3; ++i) {
        m_printer.setJobTitle(QStringLiteral("ErrorList"));
        m_printer.Print(QStringLiteral("document %1").arg(i));
        paths.append(endDocument());
    }
    // Only if every path is different do three entries remain.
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
    // Stops before indexing when a line was lost or repeated; the order is then checked entry by
    // entry.
    ASSERT_EQ(numbers.size(), lineCount);
    for (int i = 0; i < lineCount; ++i)
        EXPECT_EQ(numbers[i], i);
}

// A line wider than the paper goes on below instead of off the edge; line breaks start lines.
TEST_F(PrinterDocumentTest, LongAndMultiLineTextIsPrintedWhole)
{
    // At this size the sixty words are too wide for one line, so they must wrap.
    m_printer.setFontSize(14);
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    m_printer.Print(words.join(QLatin1Char(' ')));
    m_printer.Print(QStringLiteral("first half\r\nsecond half"));
    const auto text = textOf(endDocument());
    if (!text)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext (poppler-utils) is not installed");
    // simplified folds every break and run of spaces into one space, so the word list compares
    // whatever the wrap points were, and "\r\n" must separate "half" from "second".
    const QStringList printed = text->simplified().split(QLatin1Char(' '));
    const QStringList expected = words + QStringList{"first", "half", "second", "half"};
    EXPECT_EQ(printed, expected);
    // Fewer breaks would mean the long text stayed on one row.
    EXPECT_GE(text->count(QLatin1Char('\n')), 4) << "the long line was not broken";
}

// A disk that refuses a printout part way (the process's file size limit stands in for a full
// disk) leaves nothing in the folder: no file cut short under the printout's name, no temporary
// one. Once the disk takes it, the printout is there whole, alone.
TEST_F(PrinterDocumentTest, APrintoutTheDiskRefusesPartWayLeavesNothingInTheFolder)
{
    // Smaller than the 150-line document, so the write is refused part way.
    constexpr rlim_t Room = 4096;
    const auto printLines = [this] {
        for (int i = 0; i < 150; ++i)
            m_printer.Print(QStringLiteral("Line %1 end").arg(i, 3, 10, QLatin1Char('0')));
    };
    const auto folder = [this] {
        return QDir(reportsDir()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };

    printLines();
    qint32 refused = 0;
    {
        // The limit holds only inside this block and is lifted before the second attempt.
        const FileSizeLimit full(Room);
        refused = ErrorNumberOf([this] { m_printer.EndDoc(); });
    }
    EXPECT_EQ(refused, Printer::ErrorNumber);
    // Hidden and system files are listed too, so a leftover temporary file would show.
    EXPECT_TRUE(folder().isEmpty()) << folder().join(u' ').toStdString();
    EXPECT_TRUE(m_printer.LastOutputPath().isEmpty());

    // The lines are printed afresh for a write the disk now takes.
    printLines();
    const QString path = endDocument();
    EXPECT_EQ(folder(), QStringList{QFileInfo(path).fileName()})
        << folder().join(u' ').toStdString();
    // The file must be larger than the old limit and end with the PDF trailer "%%EOF", so it was
    // written to its end.
    EXPECT_GT(QFileInfo(path).size(), qint64(Room)) << "the refused write was not cut short";
    EXPECT_GE(PdfFile(path).pageCount(), 2);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().trimmed().endsWith("%%EOF"));
}

TEST_F(PrinterDocumentTest, EndDocWithNothingPrintedWritesNothing)
{
    // With nothing printed there is no file and no last output path.
    m_printer.EndDoc();
    EXPECT_TRUE(printouts().isEmpty());
    EXPECT_TRUE(m_printer.LastOutputPath().isEmpty());

    m_printer.Print(QStringLiteral("one"));
    const QString first = endDocument();
    // A second EndDoc with nothing new neither adds a file nor changes the last path.
    m_printer.EndDoc();
    EXPECT_EQ(printouts().size(), 1);
    EXPECT_EQ(m_printer.LastOutputPath(), first);
}

TEST_F(PrinterDocumentTest, KillDocDropsTheDocumentAndTheNextStartsFresh)
{
    m_printer.setJobTitle(QStringLiteral("Dropped"));
    m_printer.Print(QStringLiteral("dropped line"));
    // After KillDoc, EndDoc has nothing to write.
    m_printer.KillDoc();
    m_printer.EndDoc();
    EXPECT_TRUE(printouts().isEmpty());

    m_printer.Print(QStringLiteral("kept line"));
    const QString path = endDocument();
    // The dropped title is gone too, so the default name start "Printout-" is used.
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Printout-")));
    const auto text = textOf(path);
    if (!text)
        SKIP_OR_FAIL_WITHOUT_TOOL("pdftotext (poppler-utils) is not installed");
    EXPECT_EQ(text->simplified(), QStringLiteral("kept line"));
}

} // namespace
