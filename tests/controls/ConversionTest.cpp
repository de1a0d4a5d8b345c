/*
 * Tests the conversions between the controls layer's stored values and Qt's. Twips become pixels
 * at fifteen to a pixel, rounded to the nearest. Stored colours hold blue, green and red from the
 * high byte down, and system colour constants resolve through the application palette. Form and
 * control geometry is given in twips and read back from the windows that the fixture shows.
 */
#include "ControlsTestHelpers.h"
#include "platform/controls/Colors.h"
#include "platform/controls/Label.h"
#include "platform/controls/Menu.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Twips.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>

using namespace ControlsTest;

namespace {

TEST(TwipsTest, FifteenTwipsMakeAPixelRoundedToTheNearest)
{
    // Each case is twips/15 rounded: 1590/15 = 106, 7.4/15 ≈ 0.49 gives 0, 7.5/15 = 0.5 gives 1,
    // 3817.5/15 = 254.5 gives 255, and -15 gives -1, so halves round away from zero.
    const struct
    {
        double twips;
        int pixels;
    } cases[] = {{0, 0},   {15, 1},   {1590, 106},   {7.4, 0},
                 {7.5, 1}, {22.4, 1}, {3817.5, 255}, {-15, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
    // Whole pixels must survive a round trip through twips, so PixelsToTwips(n) has to land where
    // TwipsToPixels rounds back to n.
    for (int pixels : {0, 1, 106, 1024})
        EXPECT_EQ(TwipsToPixels(PixelsToTwips(pixels)), pixels);
}

TEST(ColorsTest, StoredValuesAreBlueGreenRed)
{
    // Red sits in the low byte, so 0xBDF2ED is red 0xED, green 0xF2, blue 0xBD; each case is
    // checked in both directions.
    const struct
    {
        OleColor value;
        QColor color;
    } cases[] = {
        {0x0000FF, QColor(255, 0, 0)},        {0xFF0000, QColor(0, 0, 255)},
        {0x00FFFF, QColor(255, 255, 0)},      {0x80FFFF, QColor(255, 255, 128)},
        {0xBDF2ED, QColor(0xED, 0xF2, 0xBD)}, {0x000000, QColor(0, 0, 0)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ToQColor(c.value), c.color) << std::hex << c.value;
        EXPECT_EQ(FromQColor(c.color), c.value) << std::hex << c.value;
    }
    // RGB packs red low: 0x12, 0x34, 0x56 gives 0x563412.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412u);
}

TEST(ColorsTest, SystemColorsFollowTheApplicationPalette)
{
    // System colour constants are compared with the Active group of the application palette, not
    // with fixed values; an ordinary stored colour must not be taken for a system colour.
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(ToQColor(vbButtonFace), palette.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(ToQColor(vbWindowBackground), palette.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(ToQColor(vbHighlightText),
              palette.color(QPalette::Active, QPalette::HighlightedText));
    EXPECT_TRUE(IsSystemColor(vbButtonFace));
    EXPECT_FALSE(IsSystemColor(0xBDF2ED));
}

class GeometryForm : public Form
{
public:
    GeometryForm() : Form(QStringLiteral("frmGeometry")), lblTitle(this, QStringLiteral("lbl"))
    {
        // At 15 twips a pixel this is 100, 200, 638 and 131 pixels.
        Move(1500, 3000, 9570, 1965);
        setBorderStyle(vbFixedDialog);
        setControlBox(false);
        // Label geometry in pixels: 1380/15 = 92, 240/15 = 16, 6810/15 = 454, 375/15 = 25.
        lblTitle.Move(1380, 240, 6810, 375);
    }

    Label lblTitle;
};

class GeometryTest : public FormsFixture
{};

TEST_F(GeometryTest, FormsAndControlsArePlacedInTwips)
{
    QPointer<GeometryForm> form = new GeometryForm;
    QWidget *window = WindowOf(*form);
    // Positions are measured from the top left of Screen::Canvas, not from the screen origin.
    EXPECT_EQ(window->pos(), Screen::Canvas().topLeft() + QPoint(100, 200));
    EXPECT_EQ(window->size(), QSize(638, 131)) << "no title bar";
    EXPECT_EQ(WidgetOf(form->lblTitle)->geometry(), QRect(92, 16, 454, 25));

    // A caption without a control box: the layer draws the title bar inside the window.
    form->setCaption(QStringLiteral("Title"));
    EXPECT_EQ(form->Height(), 1965);
    EXPECT_EQ(window->height(), 131);
    // The outer 131 pixels stay, the inner area is 112, so the drawn bar takes 19 pixels (285
    // twips) and the label moves down by those 19.
    EXPECT_EQ(form->ScaleHeight(), PixelsToTwips(112)) << "the title bar takes 285 twips";
    EXPECT_EQ(WidgetOf(form->lblTitle)->mapTo(window, QPoint()), QPoint(92, 16 + 19));

    // With a control box too, its close box on the bar.
    form->setControlBox(true);
    // Adding the control box changes neither the outer nor the inner height.
    EXPECT_EQ(form->Height(), 1965);
    EXPECT_EQ(window->height(), 131);
    EXPECT_EQ(form->ScaleHeight(), PixelsToTwips(112));
    EXPECT_EQ(WidgetOf(form->lblTitle)->mapTo(window, QPoint()), QPoint(92, 16 + 19));
}

TEST_F(GeometryTest, AMenuBarTakesItsHeightFromTheInnerArea)
{
    QPointer<GeometryForm> form = new GeometryForm;
    // A visible menu bar takes its height out of ScaleHeight, and hiding the menu gives back
    // exactly the same amount.
    const double before = form->ScaleHeight();
    Menu mnuTools(form, QStringLiteral("mnuTools"));
    EXPECT_LT(form->ScaleHeight(), before);
    mnuTools.setVisible(false);
    EXPECT_EQ(form->ScaleHeight(), before);
}

TEST_F(GeometryTest, CentredFormsAreCentredOnTheScreenWhenTheyLoad)
{
    // The canvas stands in the middle of the screen, however the shapes differ.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Allow one pixel for the odd halves when the canvas and screen sizes differ.
    EXPECT_LE(qAbs(Screen::Canvas().center().x() - screen.center().x()), 1);
    EXPECT_LE(qAbs(Screen::Canvas().center().y() - screen.center().y()), 1);

    QPointer<GeometryForm> form = new GeometryForm;
    form->setStartUpPosition(vbStartUpScreen);
    form->Load();
    // vbStartUpScreen centres the form when it loads, in twips: Left = (Screen::Width − 9570) / 2.
    EXPECT_DOUBLE_EQ(form->Left(), (Screen::Width() - 9570) / 2);
    EXPECT_DOUBLE_EQ(form->Top(), (Screen::Height() - 1965) / 2);
}

} // namespace
