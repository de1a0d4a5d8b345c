/*
 * Tests of the Printer's settings, run through PrinterFixture, whose m_printer writes each
 * document to a PDF that PdfFile reads back for its first page size. The tests expect the chosen
 * orientation to decide whether that page is wider than tall, and a change made mid-document to
 * wait for the next document. Refused orientations, font sizes and empty pictures must raise
 * ComError with Printer::ErrorNumber, keep the earlier settings and leave no printout. An
 * unwritable PDF folder must raise on EndDoc and keep no document. Settings are made before Print,
 * and endDocument or EndDoc closes the document they apply to.
 */
#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "PrinterFixture.h"
#include "support/PdfFile.h"

namespace {

// Pairs an orientation with whether its first page is expected to be wider than tall.
struct OrientationCase
{
    qint16 orientation;
    bool wide;
};

// gtest calls this to show a case in failure output, so a case reads as its orientation number.
void PrintTo(const OrientationCase &c, std::ostream *out)
{
    *out << "orientation " << c.orientation;
}

class PrinterOrientationTest : public PrinterFixture,
                               public ::testing::WithParamInterface<OrientationCase>
{};

TEST_P(PrinterOrientationTest, PagesHaveTheChosenOrientation)
{
    // The orientation is set before the first Print, so the whole document is expected to take it;
    // only the first page's size is checked.
    m_printer.setOrientation(GetParam().orientation);
    for (int i = 0; i < 100; ++i)
        m_printer.Print(QStringLiteral("line %1").arg(i));
    const PdfFile pdf(endDocument());
    const QSizeF page = pdf.firstPageSize();
    // An empty size would make the width/height comparison meaningless, so the test stops here.
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(page.width() > page.height(), GetParam().wide)
        << page.width() << " x " << page.height();
    // The property must also read back the value set, not only shape the page.
    EXPECT_EQ(m_printer.Orientation(), GetParam().orientation);
}

INSTANTIATE_TEST_SUITE_P(Orientations, PrinterOrientationTest,
                         ::testing::Values(OrientationCase{Printer::Portrait, false},
                                           OrientationCase{Printer::Landscape, true}),
                         [](const auto &info) {
                             // Instance names come from wide, giving Landscape and Portrait
                             // instead of numbered cases.
                             return std::string(info.param.wide ? "Landscape" : "Portrait");
                         });

// The screens print in landscape and then turn the printer back to portrait: the turn must not
// reach the document already on its way.
TEST_F(PrinterFixture, OrientationChangedDuringADocumentAppliesToTheNext)
{
    m_printer.setOrientation(Printer::Landscape);
    m_printer.Print(QStringLiteral("landscape"));
    m_printer.setOrientation(Printer::Portrait);
    m_printer.Print(QStringLiteral("still landscape"));
    // Both prints belong to this first document, so it stays landscape despite the Portrait set
    // before the second print.
    const QSizeF first = PdfFile(endDocument()).firstPageSize();
    EXPECT_GT(first.width(), first.height());

    // A new document starts here and takes the Portrait setting that was held back.
    m_printer.Print(QStringLiteral("portrait"));
    const QSizeF second = PdfFile(endDocument()).firstPageSize();
    EXPECT_LT(second.width(), second.height());
}

struct BadSetting
{
    const char *label;
    std::function<void(Printer &)> apply;
};

void PrintTo(const BadSetting &setting, std::ostream *out)
{
    *out << setting.label;
}

class PrinterBadSettingTest : public PrinterFixture,
                              public ::testing::WithParamInterface<BadSetting>
{};

TEST_P(PrinterBadSettingTest, IsRefusedAndChangesNothing)
{
    // Non-default values are set first, so a refused setting that reset them would show up below.
    m_printer.setOrientation(Printer::Landscape);
    m_printer.setFontSize(9);
    try {
        GetParam().apply(m_printer);
        // Reached only when apply returned without throwing.
        FAIL() << "accepted";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), Printer::ErrorNumber);
        EXPECT_FALSE(error.description().isEmpty());
    }
    EXPECT_EQ(m_printer.Orientation(), Printer::Landscape);
    EXPECT_EQ(m_printer.FontSize(), 9);
    // Nothing was accepted, so ending the document must produce no PDF; a refused picture must not
    // have begun one.
    m_printer.EndDoc();
    EXPECT_TRUE(printouts().isEmpty());
}

// Orientations 0 and 3, font sizes of zero, negative and NaN, and a null QImage for both picture
// calls are each expected to be refused.
const BadSetting kBadSettings[] = {
    {"OrientationZero",
     [](Printer &p) {
         p.setOrientation(0);
     }},
    {"OrientationThree",
     [](Printer &p) {
         p.setOrientation(3);
     }},
    {"FontSizeZero",
     [](Printer &p) {
         p.setFontSize(0);
     }},
    {"FontSizeNegative",
     [](Printer &p) {
         p.setFontSize(-9);
     }},
    {"FontSizeNaN",
     [](Printer &p) {
         // Every comparison with NaN is false, so a check written only as "size <= 0" would let
         // this value through.
         p.setFontSize(std::nan(""));
     }},
    {"EmptyPicture",
     [](Printer &p) {
         p.PrintImage(QImage());
     }},
    {"EmptyPaintedPicture",
     [](Printer &p) {
         p.PaintPicture(QImage(), QRectF(0, 0, 10, 10));
     }},
};

INSTANTIATE_TEST_SUITE_P(Settings, PrinterBadSettingTest, ::testing::ValuesIn(kBadSettings),
                         [](const auto &info) { return std::string(info.param.label); });

// A folder that cannot exist (its parent is a file) stands for any folder that refuses the file.
TEST_F(PrinterFixture, UnwritableFolderRaisesAndLeavesNoDocumentBehind)
{
    // A plain file takes the folder's place, so blocker/reports can never be created as a folder.
    const QString blocker = tempPath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Printer::setPdfFolder(blocker + QStringLiteral("/reports"));

    m_printer.Print(QStringLiteral("lost?"));
    try {
        m_printer.EndDoc();
        FAIL() << "no error for " << m_printer.LastOutputPath().toStdString();
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), Printer::ErrorNumber);
        // The message must name the path that failed.
        EXPECT_TRUE(error.description().contains(blocker)) << error.what();
    }
    // A failed EndDoc must not report an output path.
    EXPECT_TRUE(m_printer.LastOutputPath().isEmpty());

    // With a writable folder restored, this EndDoc must find nothing pending, which shows the
    // failed document was dropped.
    Printer::setPdfFolder(reportsDir());
    m_printer.EndDoc();
    EXPECT_TRUE(printouts().isEmpty()) << "the failed document was kept";
}

} // namespace
