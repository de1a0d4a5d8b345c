#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "PrinterFixture.h"
#include "support/MissingTool.h"
#include "support/PdfFile.h"

namespace {

// Rendered at 72 dpi, one pixel of the page is one point.
constexpr int Dpi = 72;
constexpr double TwipsPerPoint = 20.0;

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

// The smallest rectangle holding every pixel of that colour; empty when there is none.
QRect boundsOf(const QImage &page, bool (*colour)(QRgb))
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (colour(page.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Red on the left half, blue on the right, as a window capture would have two areas.
QImage twoColourPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return picture;
}

QImage filled(int width, int height, Qt::GlobalColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

class PrinterPictureTest : public PrinterFixture
{
protected:
    std::optional<QImage> renderEnded(int page = 1)
    {
        const PdfFile pdf(endDocument());
        EXPECT_TRUE(pdf.hasImage());
        return pdf.renderPage(page, Dpi);
    }
};

#define SKIP_WITHOUT(page)                                                                         \
    if (!(page))                                                                                   \
    SKIP_OR_FAIL_WITHOUT_TOOL("pdftoppm (poppler-utils) is not installed")

// Two pictures give positions relative to each other, whatever the page margins are.
TEST_F(PrinterPictureTest, PaintPicturePlacesAndSizesInTwips)
{
    m_printer.setOrientation(Printer::Landscape);
    m_printer.Print(QString());
    m_printer.PaintPicture(filled(40, 40, Qt::red), QRectF(0, 0, 2880, 1440));
    // No target size: the picture's own size at 15 twips a pixel, 100 x 50 px = 75 x 37.5 pt.
    m_printer.PaintPicture(filled(100, 50, Qt::blue), QRectF(1440, 2880, 0, 0));
    const auto page = renderEnded();
    SKIP_WITHOUT(page);
    EXPECT_GT(page->width(), page->height());
    const QRect red = boundsOf(*page, isRed);
    const QRect blue = boundsOf(*page, isBlue);
    EXPECT_NEAR(red.width(), 2880 / TwipsPerPoint, 2);
    EXPECT_NEAR(red.height(), 1440 / TwipsPerPoint, 2);
    EXPECT_NEAR(blue.width(), 75, 2);
    EXPECT_NEAR(blue.height(), 37.5, 2);
    EXPECT_NEAR(blue.left() - red.left(), 1440 / TwipsPerPoint, 2);
    EXPECT_NEAR(blue.top() - red.top(), 2880 / TwipsPerPoint, 2);
}

// A screen copy leaves out part of the capture: only the chosen source region is printed.
TEST_F(PrinterPictureTest, PaintPicturePrintsOnlyTheSourceRegion)
{
    const QImage capture = twoColourPicture(200, 100);
    m_printer.PaintPicture(capture, QRectF(0, 0, 2880, 2880), QRectF(0, 0, 100 * 15, 100 * 15));
    const auto page = renderEnded();
    SKIP_WITHOUT(page);
    EXPECT_TRUE(boundsOf(*page, isBlue).isEmpty());
    const QRect red = boundsOf(*page, isRed);
    EXPECT_NEAR(red.width(), 2880 / TwipsPerPoint, 2);
    EXPECT_NEAR(red.height(), 2880 / TwipsPerPoint, 2);
}

struct ImageCase
{
    const char *label;
    int width;
    int height;
};

void PrintTo(const ImageCase &c, std::ostream *out)
{
    *out << c.width << " x " << c.height;
}

class PrinterImageTest : public PrinterPictureTest, public ::testing::WithParamInterface<ImageCase>
{};

// A form print fills the page in its limiting direction, keeps its proportions and stays
// inside the margins.
TEST_P(PrinterImageTest, PrintImageFillsThePageKeepingProportions)
{
    m_printer.PrintImage(filled(GetParam().width, GetParam().height, Qt::red));
    const auto page = renderEnded();
    SKIP_WITHOUT(page);
    const QRect red = boundsOf(*page, isRed);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_NEAR(double(red.width()) / red.height(), double(GetParam().width) / GetParam().height,
                0.05);
    EXPECT_GT(red.left(), 0);
    EXPECT_GT(red.top(), 0);
    EXPECT_LT(red.right(), page->width() - 1);
    EXPECT_LT(red.bottom(), page->height() - 1);
    const bool wideImage = GetParam().width * page->height() > GetParam().height * page->width();
    if (wideImage)
        EXPECT_NEAR(red.left(), page->width() - 1 - red.right(), 2) << "not as wide as the page";
    else
        EXPECT_GT(red.height(), page->height() * 0.8) << "not as tall as the page";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrinterImageTest,
                         ::testing::Values(ImageCase{"SmallWide", 200, 100},
                                           ImageCase{"LargeWide", 3000, 1000},
                                           ImageCase{"Tall", 100, 400}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(PrinterPictureTest, PrintImageAfterTextGoesOnANewPage)
{
    m_printer.Print(QStringLiteral("heading"));
    m_printer.PrintImage(filled(300, 200, Qt::red));
    const QString path = endDocument();
    const PdfFile pdf(path);
    EXPECT_EQ(pdf.pageCount(), 2);
    const auto first = pdf.renderPage(1, Dpi);
    const auto second = pdf.renderPage(2, Dpi);
    SKIP_WITHOUT(first && second);
    EXPECT_TRUE(boundsOf(*first, isRed).isEmpty());
    EXPECT_FALSE(boundsOf(*second, isRed).isEmpty());
}

} // namespace
