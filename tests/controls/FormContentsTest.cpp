/*
 * Tests what a form holds and how it behaves: the order, kind and font of its controls, font
 * changes, menus and pop-ups, picture lists, loading and reading pictures ahead, image sizing,
 * line bounds and which control a right click reaches. ToolbarForm holds one control of each kind
 * and logs menu clicks in clicks. The fixture builds a fresh, unshown form for each test, and
 * tests call Show where windows matter.
 */
#include "ControlsTestHelpers.h"
#include "components/ComError.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/Line.h"
#include "platform/controls/Menu.h"
#include "platform/controls/PicturePreload.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/Shape.h"
#include "platform/controls/StdPicture.h"
#include "platform/controls/Timer.h"
#include "platform/controls/VbError.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPointer>

using namespace ControlsTest;

namespace {

// One control of each kind that a screen-wide helper treats differently.
class ToolbarForm : public Form
{
public:
    // Controls() lists these in construction order. cboTests is built inside fraOptions,
    // mnuUserInfo under mnuTools and mnuHelp under mnuMainHelp.
    ToolbarForm()
        : Form(QStringLiteral("frmToolBar")),
          ImgListToolbar(this, QStringLiteral("ImgListToolbar")),
          SScmdHome(this, QStringLiteral("SScmdHome")),
          fraOptions(this, QStringLiteral("fraOptions")),
          cboTests(&fraOptions, QStringLiteral("cboTests")),
          shpFrame(this, QStringLiteral("shpFrame")), linSplit(this, QStringLiteral("linSplit")),
          imgLogo(this, QStringLiteral("imgLogo")), tmrBlink(this, QStringLiteral("tmrBlink")),
          mnuTools(this, QStringLiteral("mnuTools")),
          mnuUserInfo(&mnuTools, QStringLiteral("mnuUserInfo")),
          mnuMainHelp(this, QStringLiteral("mnuMainHelp")),
          mnuHelp(&mnuMainHelp, QStringLiteral("mnuHelp"))
    {
        // Hidden from the menu bar but kept, so that PopupMenu can still show its items.
        mnuMainHelp.setVisible(false);
        connect(&mnuUserInfo, &Menu::Click, this, [this] { clicks.append("mnuUserInfo"); });
        connect(&mnuTools, &Menu::Click, this, [this] { clicks.append("mnuTools"); });
        connect(&mnuHelp, &Menu::Click, this, [this] { clicks.append("mnuHelp"); });
    }

    ImageList ImgListToolbar;
    SSCommand SScmdHome;
    Frame fraOptions;
    ComboBox cboTests;
    Shape shpFrame;
    Line linSplit;
    Image imgLogo;
    Timer tmrBlink;
    Menu mnuTools;
    Menu mnuUserInfo;
    Menu mnuMainHelp;
    Menu mnuHelp;
    QStringList clicks;
};

class FormContentsTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        form = new ToolbarForm;
    }

    QPointer<ToolbarForm> form;
};

TEST_F(FormContentsTest, ControlsAreListedInOrderWithTheirKindAndWhetherTheyHaveAFont)
{
    struct Expected
    {
        const char *name;
        ControlKind kind;
        bool hasFont;
    };
    // Nested controls follow their container directly. Only the command button, the frame and the
    // combo box have a font.
    const Expected expected[] = {
        {"ImgListToolbar", ControlKind::ImageList, false},
        {"SScmdHome", ControlKind::SSCommand, true},
        {"fraOptions", ControlKind::Frame, true},
        {"cboTests", ControlKind::ComboBox, true},
        {"shpFrame", ControlKind::Shape, false},
        {"linSplit", ControlKind::Line, false},
        {"imgLogo", ControlKind::Image, false},
        {"tmrBlink", ControlKind::Timer, false},
        {"mnuTools", ControlKind::Menu, false},
        {"mnuUserInfo", ControlKind::Menu, false},
        {"mnuMainHelp", ControlKind::Menu, false},
        {"mnuHelp", ControlKind::Menu, false},
    };
    const QList<ControlBase *> controls = form->Controls();
    ASSERT_EQ(controls.size(), std::size(expected));
    for (qsizetype i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->Name(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(controls[i]->Kind(), expected[i].kind) << expected[i].name;
        EXPECT_EQ(controls[i]->HasFont(), expected[i].hasFont) << expected[i].name;
        if (expected[i].hasFont) {
            // A charset set through the returned font must read back, showing Font() returns the
            // control's live font.
            controls[i]->Font().setCharset(134);
            EXPECT_EQ(controls[i]->Font().Charset(), 134);
        } else {
            // Controls without a font raise a ComError instead of returning one.
            EXPECT_THROW(controls[i]->Font(), ComError) << expected[i].name;
        }
    }
}

TEST_F(FormContentsTest, AFontChangeReachesTheControlAtOnce)
{
    // Each setter reaches the widget at once without a separate refresh; a size of 0 is refused
    // with a ComError.
    form->SScmdHome.Font().setName(QStringLiteral("Arial"));
    form->SScmdHome.Font().setSize(11.25);
    form->SScmdHome.Font().setBold(true);
    const QFont shown = WidgetOf(form->SScmdHome)->font();
    EXPECT_EQ(shown.family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(shown.pointSizeF(), 11.25);
    EXPECT_TRUE(shown.bold());
    EXPECT_THROW(form->SScmdHome.Font().setSize(0), ComError);
}

TEST_F(FormContentsTest, MenuItemsRunClickAndAHiddenMenuCanStillPopUp)
{
    form->Show();
    // Triggering a sub-item fires only its own Click, not that of the mnuTools item above it.
    ActionOf(form->mnuUserInfo)->trigger();
    EXPECT_EQ(form->clicks, QStringList{"mnuUserInfo"});

    form->mnuHelp.setHelpContextID(23);
    // The hidden top item pops up its submenu while its action stays invisible on the bar.
    form->PopupMenu(form->mnuMainHelp);
    QMenu *popup = ActionOf(form->mnuMainHelp)->menu();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(ActionOf(form->mnuMainHelp)->isVisible()) << "not on the menu bar";
    ActionOf(form->mnuHelp)->trigger();
    popup->close();
    EXPECT_EQ(form->clicks, (QStringList{"mnuUserInfo", "mnuHelp"}));
    EXPECT_EQ(form->mnuHelp.HelpContextID(), 23);
    // PopupMenu needs an item with sub-items and raises for a leaf.
    EXPECT_THROW(form->PopupMenu(form->mnuHelp), ComError) << "an item without items";
}

TEST_F(FormContentsTest, DisabledOrCheckedMenuItemsKeepTheirState)
{
    form->mnuUserInfo.setEnabled(false);
    form->mnuUserInfo.setChecked(true);
    // A disabled item's action runs no Click, and neither Enabled nor Checked is changed by the
    // trigger.
    ActionOf(form->mnuUserInfo)->trigger();
    EXPECT_TRUE(form->clicks.isEmpty());
    EXPECT_FALSE(form->mnuUserInfo.Enabled());
    EXPECT_TRUE(form->mnuUserInfo.Checked());
}

TEST_F(FormContentsTest, MissingPicturesLeaveButtonsWithoutPictureButLoadPictureRaises)
{
    // Adding a missing file does not raise; the entry's picture is null, and the lookup by "home"
    // finds the entry added as "Home".
    form->ImgListToolbar.Add(QStringLiteral("Home"), QStringLiteral("no-such-picture.png"));
    EXPECT_TRUE(form->ImgListToolbar.Picture(QStringLiteral("home")).IsNull());
    // Index 1 is the one entry, so a button given a null picture shows none.
    form->SScmdHome.setPicture(form->ImgListToolbar.Picture(1));
    EXPECT_TRUE(form->SScmdHome.Picture().IsNull());
    // An unknown key or an index past the list raises.
    EXPECT_THROW(form->ImgListToolbar.Picture(QStringLiteral("Worklist")), ComError);
    EXPECT_THROW(form->ImgListToolbar.Picture(2), ComError);
    EXPECT_THROW(form->ImgListToolbar.Add(QStringLiteral("HOME"), QString()), ComError);

    try {
        // A missing file raises FileNotFound; LoadPicture with no path returns a null picture.
        LoadPicture(tempPath(QStringLiteral("homescreen.jpg")));
        FAIL() << "expected error 53";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), VbError::FileNotFound);
    }
    EXPECT_TRUE(LoadPicture().IsNull());
}

// A picture read ahead is the picture its file holds, opaque or not; a file that is no picture
// still raises error 481, and a picture read ahead is given once, so a later load reads the file.
TEST_F(FormContentsTest, APictureReadAheadIsTheFilesPicture)
{
    // Both sides are compared as ARGB32 so that opaque and transparent images match pixel for
    // pixel.
    const auto pixels = [](const QPixmap &pixmap) {
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QImage opaque(4, 3, QImage::Format_RGB32);
    opaque.fill(Qt::darkBlue);
    opaque.setPixel(1, 2, qRgb(200, 10, 30));
    QImage seeThrough(3, 2, QImage::Format_ARGB32);
    seeThrough.fill(qRgba(0, 0, 0, 0));
    seeThrough.setPixel(2, 1, qRgba(10, 200, 30, 255));
    for (const QImage &image : {opaque, seeThrough}) {
        // The width goes into the file name (4 or 3), so each image has its own file.
        const QString path = tempPath(QStringLiteral("ahead-%1.png").arg(image.width()));
        ASSERT_TRUE(image.save(path));
        PreloadPicture(path);
        EXPECT_EQ(pixels(LoadPicture(path).pixmap()), image.convertToFormat(QImage::Format_ARGB32));
    }

    const QString path = tempPath(QStringLiteral("ahead.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    // Reading a non-picture ahead does not hide the error: loading still raises InvalidPicture.
    PreloadPicture(path);
    try {
        LoadPicture(path);
        FAIL() << "expected error 481";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), VbError::InvalidPicture);
    }

    // The opaque picture is read ahead and used once. The file then holds the 3x2 image with no
    // read ahead, and the next load must return 3x2 rather than the earlier 4x3.
    ASSERT_TRUE(opaque.save(path));
    PreloadPicture(path);
    EXPECT_EQ(LoadPicture(path).pixmap().size(), opaque.size());
    ASSERT_TRUE(seeThrough.save(path));
    EXPECT_EQ(LoadPicture(path).pixmap().size(), seeThrough.size());
}

TEST_F(FormContentsTest, ImageTakesThePictureSizeUnlessItStretches)
{
    const QString path = tempPath(QStringLiteral("logo.png"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));

    // Without Stretch, the box takes the picture's size: 20x10 pixels is 300x150 twips, replacing
    // 3000x3000.
    form->imgLogo.Move(0, 0, 3000, 3000);
    form->imgLogo.setPicture(LoadPicture(path));
    EXPECT_EQ(form->imgLogo.Width(), 300);
    EXPECT_EQ(form->imgLogo.Height(), 150);

    // With Stretch, the box keeps the 3000 twips it was given.
    form->imgLogo.setStretch(true);
    form->imgLogo.Move(0, 0, 3000, 3000);
    form->imgLogo.setPicture(LoadPicture(path));
    EXPECT_EQ(form->imgLogo.Width(), 3000);
}

TEST_F(FormContentsTest, ALineCoversTheRectangleBetweenItsEnds)
{
    // The ends are given right to left (3000 then 600), yet the bounds must still span from 600 to
    // 3000.
    form->linSplit.setX1(3000);
    form->linSplit.setY1(1500);
    form->linSplit.setX2(600);
    form->linSplit.setY2(1500);
    EXPECT_LE(form->linSplit.Left(), 600);
    EXPECT_GE(form->linSplit.Left() + form->linSplit.Width(), 3000);
    EXPECT_LE(form->linSplit.Top(), 1500);
    // A border width of 0 is refused.
    EXPECT_THROW(form->linSplit.setBorderWidth(0), ComError);
}

TEST_F(FormContentsTest, ARightClickReachesOnlyTheControlUnderTheMouse)
{
    // The combo box sits inside the frame, at 240,480 twips from the frame's corner.
    form->fraOptions.Move(0, 1500, 4000, 2000);
    form->cboTests.Move(240, 480);
    form->Show();
    QList<qint16> comboButtons;
    int frameEvents = 0;
    int buttonClicks = 0;
    // The combo box's and the button's MouseDown both append their button code to the one list;
    // the frame only counts.
    QObject::connect(&form->cboTests, &Control::MouseDown,
                     [&](qint16 Button, qint16, float, float) { comboButtons.append(Button); });
    QObject::connect(&form->fraOptions, &Control::MouseDown, [&] { ++frameEvents; });
    QObject::connect(&form->SScmdHome, &Control::Click, [&] { ++buttonClicks; });
    QObject::connect(&form->SScmdHome, &Control::MouseDown,
                     [&](qint16 Button) { comboButtons.append(Button); });

    // Each right click reaches only the control under it. The frame holding the combo box gets
    // nothing, and the button records a MouseDown but no Click.
    ClickOn(form->cboTests, Qt::RightButton);
    ClickOn(form->SScmdHome, Qt::RightButton);
    EXPECT_EQ(comboButtons, (QList<qint16>{vbRightButton, vbRightButton}));
    EXPECT_EQ(frameEvents, 0);
    EXPECT_EQ(buttonClicks, 0) << "a right click presses no button";
}

} // namespace
