// The design area (1024 x 768) grows uniformly to the display: geometry, fonts, pictures and
// centring all follow one factor.
#include "ControlsTestHelpers.h"
#include "platform/controls/Image.h"
#include "platform/controls/KrovelCalendar.h"
#include "platform/controls/KrovelTime.h"
#include "platform/controls/Label.h"
#include "platform/controls/Screen.h"
#include "platform/controls/StdFont.h"
#include "platform/controls/StdPicture.h"
#include "platform/controls/Twips.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

using namespace ControlsTest;

namespace {

// The cases expect the smaller of width/1024 and height/768, never below 1: 1920x1080 gives
// min(1.875, 1.40625) = 1.40625, and 800x600 stays at 1.0.
TEST(DisplayScaleTest, TheDesignAreaGrowsToTheNarrowerSideOfTheDisplay)
{
    const struct
    {
        QSize available;
        double scale;
    } cases[] = {
        {{1024, 768}, 1.0},      {{800, 600}, 1.0},     {{1280, 1024}, 1.25},
        {{1280, 984}, 1.25},     {{1366, 768}, 1.0},    {{1600, 1200}, 1.5625},
        {{1920, 1080}, 1.40625}, {{2560, 1440}, 1.875}, {{1024, 2000}, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(DisplayScaleFor(c.available), c.scale)
            << c.available.width() << "x" << c.available.height();
}

// Sets the display scale for one test and puts the design size back after it.
class ScaledFormsTest : public FormsFixture, public ::testing::WithParamInterface<double>
{
protected:
    // The base fixture is set up first, then the scale. TearDown puts the scale back to 1.0 before
    // the base fixture tears down, so tests that follow see design sizes.
    void SetUp() override
    {
        FormsFixture::SetUp();
        SetDisplayScale(GetParam());
    }
    void TearDown() override
    {
        SetDisplayScale(1.0);
        FormsFixture::TearDown();
    }
};

class ScaledForm : public Form
{
public:
    // In design pixels, the form is at 100,200 with size 400x200, and the label is at 92,16 with
    // size 200x25 and a 12-point font. The picture is 32x16.
    ScaledForm()
        : Form(QStringLiteral("frmScaled")), lblTitle(this, QStringLiteral("lblTitle")),
          imgIcon(this, QStringLiteral("imgIcon"))
    {
        setBorderStyle(vbFixedDialog);
        setControlBox(false);
        Move(1500, 3000, 6000, 3000);
        lblTitle.Move(1380, 240, 3000, 375);
        lblTitle.Font().setSize(12);
        QPixmap picture(32, 16);
        picture.fill(Qt::red);
        imgIcon.setPicture(StdPicture(picture));
    }

    Label lblTitle;
    Image imgIcon;
};

TEST_P(ScaledFormsTest, PositionsSizesFontsAndPicturesGrowByTheFactor)
{
    const double scale = GetParam();
    QPointer<ScaledForm> form = new ScaledForm;
    const QPoint origin = Screen::Canvas().topLeft();
    // Each design pixel value is multiplied by the factor and rounded; at 1.40625, 100 becomes 141
    // (140.625) and 200 becomes 281 (281.25).
    EXPECT_EQ(WindowOf(*form)->pos(), origin + QPoint(qRound(100 * scale), qRound(200 * scale)));
    EXPECT_EQ(WindowOf(*form)->size(), QSize(qRound(400 * scale), qRound(200 * scale)));
    EXPECT_EQ(WidgetOf(form->lblTitle)->geometry(), QRect(qRound(92 * scale), qRound(16 * scale),
                                                          qRound(200 * scale), qRound(25 * scale)));
    // The widget carries the scaled point size, while Font().Size() still reports the design 12.
    EXPECT_DOUBLE_EQ(WidgetOf(form->lblTitle)->font().pointSizeF(), 12 * scale);
    EXPECT_DOUBLE_EQ(form->lblTitle.Font().Size(), 12) << "the screens see design sizes";

    // A picture keeps its design size in twips and is drawn at the display's size.
    EXPECT_DOUBLE_EQ(form->imgIcon.Width(), 32 * TwipsPerPixel);
    const auto *shown = qobject_cast<QLabel *>(WidgetOf(form->imgIcon));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixmap().size(), QSize(qRound(32 * scale), qRound(16 * scale)));

    // Twips read back from the display are design twips.
    EXPECT_NEAR(form->ScaleWidth(), 6000, TwipsPerPixel);
    EXPECT_DOUBLE_EQ(Screen::Width(), Screen::Canvas().width() * TwipsPerPixel / scale);
}

TEST_P(ScaledFormsTest, ACentredDialogKeepsItsProportionsInTheMiddleOfTheDisplay)
{
    const double scale = GetParam();
    QPointer<ScaledForm> form = new ScaledForm;
    form->setStartUpPosition(vbStartUpScreen);
    form->Load();
    const QRect area = Screen::Canvas();
    const QRect window = WindowOf(*form)->geometry();
    EXPECT_NEAR(window.width(), 400 * scale, 1);
    EXPECT_NEAR(window.height(), 200 * scale, 1);
    // Centring is checked as equal margins within two pixels, since rounding may fall on either
    // side.
    EXPECT_NEAR(window.left() - area.left(), area.right() - window.right(), 2);
    EXPECT_NEAR(window.top() - area.top(), area.bottom() - window.bottom(), 2);
}

class PickersForm : public Form
{
public:
    PickersForm()
        : Form(QStringLiteral("frmPickers")), calDate(this, QStringLiteral("calDate")),
          timPick(this, QStringLiteral("timPick"))
    {
        Move(0, 0, 9000, 6000);
        calDate.Move(120, 120, 4500, 4500);
        timPick.Move(4800, 120, 3000, 1500);
    }

    KrovelCalendar calDate;
    KrovelTime timPick;
};

// The pickers grow with the screens: the calendar's header, the days and the OK and Cancel
// buttons of both show the one font at the display scale.
TEST_P(ScaledFormsTest, ThePickersHeaderAndButtonsGrowByTheFactor)
{
    // The OK button of a picker made at the design size.
    SetDisplayScale(1.0);
    QPointer<PickersForm> design = new PickersForm;
    design->Show();
    const QSize designOK =
        WidgetOf(design->calDate)->findChildren<QPushButton *>().value(0)->size();
    design->Unload();
    SetDisplayScale(GetParam());

    QPointer<PickersForm> form = new PickersForm;
    form->Show();
    const QSize shownOK = WidgetOf(form->calDate)->findChildren<QPushButton *>().value(0)->size();
    EXPECT_NEAR(shownOK.width(), designOK.width() * GetParam(), 1);
    EXPECT_NEAR(shownOK.height(), designOK.height() * GetParam(), 1);
    // Every button of both pickers and the calendar's day table must carry the default StdFont
    // size times the factor.
    const double points = StdFont().Size() * GetParam();
    for (Control *picker : std::initializer_list<Control *>{&form->calDate, &form->timPick}) {
        const QList<QAbstractButton *> buttons =
            WidgetOf(*picker)->findChildren<QAbstractButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        for (const QAbstractButton *button : buttons) {
            EXPECT_DOUBLE_EQ(button->font().pointSizeF(), points)
                << picker->Name().toStdString() << " " << button->text().toStdString();
        }
    }
    const auto *days = WidgetOf(form->calDate)->findChild<QTableView *>();
    ASSERT_NE(days, nullptr);
    EXPECT_DOUBLE_EQ(days->font().pointSizeF(), points);
}

// 1.0 is the design baseline; 1.40625 and 1.875 match the 1920x1080 and 2560x1440 cases above.
INSTANTIATE_TEST_SUITE_P(Displays, ScaledFormsTest, ::testing::Values(1.0, 1.25, 1.40625, 1.875));

} // namespace
